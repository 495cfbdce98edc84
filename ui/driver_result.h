// "结果" for the driver chosen in the window: hal_pi_gpio's line from the two
// decimal boxes, as the core composes it, or hal_gpio's from the cells.
#pragma once

#include <string>

#include "core/commands.h"
#include "core/form_state.h"
#include "drivers/driver.h"
#include "ui/window_reading.h"

namespace pimask::ui {

// hal_gpio's load line for the cells' plan. `read` is the hal_gpio plan
// last read into the cells, or nullptr: while the cells hold its plan, its
// own line; after a change, a line that names each line as it does and
// keeps its modifiers for the lines still in use. Without one, each line
// named as this machine's GPIO chips name it, or GPIOn where it has none:
// the line that `pimask-cli encode --driver hal_gpio` writes here. Where a
// line's name is one hal_gpio cannot take, a HAL comment that says why.
std::string GpioLoadLine(const FormState& form, const LinePlan* read);

// Runs a button's command; with hal_gpio chosen, "结果" writes GpioLoadLine
// into the result box instead of hal_pi_gpio's line.
void RunWindowCommand(const Command& command, drivers::Driver driver, FormState& form,
                      Clipboard& clipboard, const LinePlan* read = nullptr);

}  // namespace pimask::ui
