// halcmd's command table (LinuxCNC 2.9's src/hal/utils/halcmd.c) and what it
// does with a command's tokens before running it, so that a check refuses
// the lines halcmd refuses and reads the others as halcmd runs them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimask::hal {

// The tokens halcmd runs for a line's tokens: the arrows "=>", "<=" and
// "<=>" dropped for the commands whose row says so (net and the link
// commands), and "NAME = VALUE", for a NAME that is no command, as
// "setp NAME VALUE".
std::vector<std::string> HalcmdTokens(const std::vector<std::string>& tokens);

// What halcmd says for a net without a pin, in every version.
inline constexpr std::string_view kNoPin = "'net' requires at least one pin, none given";

// halcmd's own message for a line it would not run because of its command's
// name or number of arguments ("net requires at least 1 arguments, 0
// given", kNoPin), or empty when it would run it. `tokens` as the line
// holds them.
std::string HalcmdProblem(const std::vector<std::string>& tokens);

}  // namespace pimask::hal
