// Where every command's output goes: the one place that writes an Outcome
// and finds out whether the writing worked.
#pragma once

#include <cstdio>

#include "cli/outcome.h"

namespace pimask::cli {

// Writes outcome.out to `out` and outcome.err to `err`, and returns the exit
// status. A write to `out` that fails, also when only the final flush fails
// (a full disk, a closed descriptor, a pipe whose reader has gone), is
// reported on `err` in one line and gives status 2, whatever the command
// returned: a script must not take an empty file for success. Only once `out`
// is written is outcome.output or outcome.rewrite carried out; when that fails, the reason
// goes to `err` and the status is 2.
int WriteOutcome(const Outcome& outcome, std::FILE* out, std::FILE* err);

}  // namespace pimask::cli
