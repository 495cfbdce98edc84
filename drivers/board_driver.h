// Which GPIO driver a board can load, from the model its device tree names:
// a Raspberry Pi 5's header sits behind the RP1 chip, which hal_pi_gpio
// cannot drive.
#pragma once

#include <string_view>

#include "drivers/driver.h"

namespace pimask::drivers {

// hal_gpio for the boards built around RP1 (Raspberry Pi 5, Pi 500, Compute
// Module 5), hal_pi_gpio for every other model and for none.
Driver DriverForModel(std::string_view model);

}  // namespace pimask::drivers
