// The command line: which command runs, with which options.
#pragma once

#include <span>
#include <string>

#include "decode.h"
#include "encode.h"

namespace pimask::cli {

// encode's options: --out LIST, --in LIST, --hex, --driver NAME; a value may
// also follow as --out=LIST. Throws CliError for an unknown option or
// driver, a missing value and an option given twice.
EncodeRequest ParseEncodeArguments(std::span<const std::string> args);

// decode's options: the line (one argument, or words joined with blanks) and
// --arch arm64|armhf (or --arch=...). Throws CliError for a missing line, an
// unknown option or architecture, and --arch given twice.
DecodeRequest ParseDecodeArguments(std::span<const std::string> args);

std::string HelpText();
std::string VersionText();

}  // namespace pimask::cli
