// The wiring sheet the window shows: the cells' plan for the driver chosen,
// with the signals of the configuration last opened. Plain C++, no Qt: the
// sheet is the library's, the dialog only shows it.
#pragma once

#include <string>

#include "core/form_state.h"
#include "drivers/driver.h"
#include "sheet/wiring_sheet.h"

namespace pimask::ui {

// hal_gpio's lines named as "结果" names them. `configuration`: the path of
// the configuration last opened, read again as check reads it, or empty;
// one that can no longer be read gives the sheet a note instead of signals.
sheet::WiringSheet WindowSheet(const FormState& form, drivers::Driver driver,
                               const std::string& configuration);

}  // namespace pimask::ui
