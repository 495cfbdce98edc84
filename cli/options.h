// The command line: which command runs, with which options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "encode.h"

namespace pimask::cli {

// encode's options: --out LIST, --in LIST, --hex, --driver NAME; a value may
// also follow as --out=LIST. Throws CliError for an unknown option or
// driver, a missing value and an option given twice.
EncodeRequest ParseEncodeArguments(std::span<const std::string> args);

// The FILEs and options of check (fitOptions false: --ini, --names) and fit
// (also --driver, --hex, --in-place). Throws CliError for an unknown option,
// an option given twice or without its value, and for no FILE.
struct FileOptions {
    std::vector<std::string> files;
    std::optional<std::string> ini;
    std::optional<std::string> names;
    std::optional<std::string> driver;
    bool hex = false;
    bool inPlace = false;
};
FileOptions ParseFileOptions(std::span<const std::string> args, bool fitOptions);

std::string HelpText();
std::string VersionText();

}  // namespace pimask::cli
