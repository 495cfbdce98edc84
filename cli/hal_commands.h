// The two commands that read machine configurations: check and fit. Each
// returns its whole outcome, as their exit statuses differ from the others'.
#pragma once

#include <span>
#include <string>

#include "outcome.h"

namespace pimask::cli {

inline constexpr int kExitFindings = 1;  // check found errors

// `check [--ini FILE] [--names pi5|pi4] FILE...`: findings on stdout, exit 0
// without errors, 1 with errors, 2 when a file cannot be read or the
// arguments are wrong (nothing on stdout then).
Outcome RunCheck(std::span<const std::string> args);

// `fit [--ini FILE] [--names pi5|pi4] [--hex] [--driver NAME] [--in-place] FILE...`.
Outcome RunFit(std::span<const std::string> args);

}  // namespace pimask::cli
