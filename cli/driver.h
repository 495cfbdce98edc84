// The two LinuxCNC drivers the tool writes and reads load lines for, and the
// HAL pins each creates for a line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/pin_table.h"
#include "plan.h"

namespace pimask::cli {

enum class Driver {
    PiGpio,  // hal_pi_gpio: dir and exclude bit masks
    Gpio,    // hal_gpio (libgpiod): lists of line names
};

// "hal_pi_gpio", "hal_gpio".
std::string_view DriverName(Driver driver);
std::optional<Driver> DriverByName(std::string_view name);

// The parameters the driver takes. hal_gpio's start with inputs and outputs;
// the rest are modifiers, which tune lines that are already inputs or
// outputs and create no HAL pins.
std::span<const std::string_view> ParameterNames(Driver driver);

// The HAL pins the driver creates for a line in that role; none when unused.
// hal_gpio names them after the line's name in the load line, `lineName`,
// which defaults to LineName(column).
std::vector<std::string> HalPinNames(Driver driver, const PinColumn& column, Role role,
                                     std::string_view lineName = {});

}  // namespace pimask::cli
