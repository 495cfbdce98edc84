// The command line: which command runs, with which options.
#pragma once

#include <span>
#include <string>

#include "encode.h"

namespace pimask::cli {

// encode's options: --out LIST, --in LIST, --hex, --driver NAME; a value may
// also follow as --out=LIST. Throws CliError for an unknown option or
// driver, a missing value and an option given twice.
EncodeRequest ParseEncodeArguments(std::span<const std::string> args);

std::string HelpText();
std::string VersionText();

}  // namespace pimask::cli
