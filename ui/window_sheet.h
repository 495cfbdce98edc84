// The wiring sheet the window shows: the cells' plan for the driver chosen,
// with the signals of the configuration last opened. Plain C++, no Qt: the
// sheet is the library's, the dialog only shows it.
#pragma once

#include "core/form_state.h"
#include "drivers/driver.h"
#include "hal/configuration.h"
#include "sheet/wiring_sheet.h"

namespace pimask::ui {

// hal_gpio's lines named as "结果" names them. `configuration`: the one
// last opened, as it was read and checked, or null.
sheet::WiringSheet WindowSheet(const FormState& form, drivers::Driver driver,
                               const hal::Configuration* configuration);

}  // namespace pimask::ui
