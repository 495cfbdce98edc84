// halcmd's commands and how many arguments each takes, so that a check
// refuses the lines halcmd refuses before running them.
#pragma once

#include <string>
#include <vector>

namespace pimask::cli {

// halcmd's own message for a command it would not run because of its name
// or its number of arguments ("net requires at least 1 arguments, 0 given"),
// or empty when it would run it. `tokens` are the command's tokens with the
// arrows of net and the link commands already dropped.
std::string HalcmdCommandProblem(const std::vector<std::string>& tokens);

bool IsHalcmdCommand(const std::string& name);

}  // namespace pimask::cli
