// The names of the HAL pins each driver creates for a header line, composed
// and taken apart in one place, so that a use of a pin can be traced to its
// line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pin_table.h"
#include "core/plan.h"
#include "drivers/driver.h"

namespace pimask::drivers {

// The HAL pins the driver creates for a line in that role; none when unused.
// hal_gpio names them after the line's name in the load line, `lineName`,
// which defaults to LineName(column).
std::vector<std::string> HalPinNames(Driver driver, const PinColumn& column, Role role,
                                     std::string_view lineName = {});

// hal_gpio's pins for the line of that name in that role; none when unused.
std::vector<std::string> GpioLinePins(std::string_view lineName, Role role);

// A line's pin name taken apart. `column` is nullptr for a header pin
// without one of GPIO 2 to 27 (hal_pi_gpio) or a line name of neither known
// table (hal_gpio).
struct LinePinName {
    Driver driver;
    const PinColumn* column = nullptr;
    Role role = Role::Unused;  // what the pin's line has to be: output or input
    std::string lineName;      // hal_gpio: the line's name in the pin name
    int headerPin = 0;         // hal_pi_gpio: the number in the pin name
};

// "hal_pi_gpio.pin-NN-out" / "-in" (NN two digits), "hal_gpio.NAME-out" /
// "-in" / "-in-not"; nothing for any other name.
std::optional<LinePinName> ParseLinePin(std::string_view name);

}  // namespace pimask::drivers
