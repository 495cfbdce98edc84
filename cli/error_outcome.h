// The outcome of a run that stops on an error: one message on stderr,
// nothing on stdout, status 2.
#pragma once

#include <string>

#include "outcome.h"

namespace pimask::cli {

// A wrong command line, with the hint where to read how it goes.
Outcome UsageError(const std::string& message);

// Data the command cannot work with (a load line, a file): the command line
// was fine, so no hint.
Outcome DataError(const std::string& message);

}  // namespace pimask::cli
