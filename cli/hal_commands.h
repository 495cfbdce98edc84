// The two commands that read machine configurations: check and fit. Each
// returns its whole outcome, as their exit statuses differ from the others'.
#pragma once

#include <span>
#include <string>

#include "outcome.h"

namespace pimask::cli {

// check found errors; fit found what stops it from writing a line.
inline constexpr int kExitFindings = 1;

// `check [--ini FILE] [--names pi5|pi4] FILE...`: findings on stdout, exit 0
// without errors, 1 with errors, 2 when a file cannot be read or the
// arguments are wrong (nothing on stdout then).
Outcome RunCheck(std::span<const std::string> args);

// `fit [--ini FILE] [--names pi5|pi4] [--hex] [--driver NAME] [--in-place] FILE...`:
// the line on stdout and exit 0; exit 1, findings on stderr and no line when
// a use is one no load line creates or there is no driver to fit (see
// ChooseFitDriver); exit 2 like check. The --in-place rewrite is left to
// WriteOutcome, for after stdout.
Outcome RunFit(std::span<const std::string> args);

}  // namespace pimask::cli
