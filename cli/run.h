// pimask-cli as a function: arguments in (without the program name), the
// texts for stdout and stderr and the exit status out.
#pragma once

#include <string>
#include <vector>

#include "cli/outcome.h"

namespace pimask::cli {

Outcome RunCli(const std::vector<std::string>& args);

}  // namespace pimask::cli
