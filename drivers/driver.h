// The two LinuxCNC drivers whose load lines the program writes and reads.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace pimask::drivers {

enum class Driver {
    PiGpio,  // hal_pi_gpio: dir and exclude bit masks
    Gpio,    // hal_gpio (libgpiod): lists of line names
};

// "hal_pi_gpio", "hal_gpio".
std::string_view DriverName(Driver driver);
std::optional<Driver> DriverByName(std::string_view name);

// The driver whose name (and a '.') starts `name`: "hal_pi_gpio.pin-11-out".
std::optional<Driver> DriverOfName(std::string_view name);

// The parameters the driver takes. hal_gpio's start with inputs and outputs;
// the rest are modifiers, which tune lines that are already inputs or
// outputs and create no HAL pins.
std::span<const std::string_view> ParameterNames(Driver driver);

}  // namespace pimask::drivers
