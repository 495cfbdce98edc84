// hal_gpio's modifiers (invert=, reset=, ...) carried over from a load line
// to a line written for another plan.
#pragma once

#include <span>
#include <string>

#include "core/plan.h"
#include "drivers/line_names.h"

namespace pimask::drivers {

// The modifiers of a hal_gpio load line, each left with the lines of
// inputs= or outputs= (the plan's, and `otherLines`: GPIO 0 and 1, which the
// plan has no columns for; hal_gpio applies them to no other line) and
// dropped when none is left, in the line's order, each after a blank.
// `parameters` are the line's words after the driver name as rtapi_app
// hands them on; `written` the same words as halcmd read them, quotes and
// all. A word hal_gpio does not know is kept as written: without its quotes,
// an empty word would vanish and a quoted one with blanks become several.
std::string KeptGpioModifiers(std::span<const std::string> parameters,
                              std::span<const std::string> written, const Plan& plan,
                              const LineNameTable& names,
                              std::span<const std::string> otherLines = {});

}  // namespace pimask::drivers
