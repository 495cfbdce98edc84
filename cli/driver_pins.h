// The HAL objects a loaded GPIO driver creates, and the names of its pins
// taken apart, so that a use of a pin can be traced to a header line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decode.h"
#include "driver.h"
#include "plan.h"

namespace pimask::cli {

enum class HalKind { Pin, Parameter, Function };

// Seen from HAL: an In pin is written by others (and may take setp), an Out
// pin is written by the driver; a read-only parameter takes no setp.
enum class HalAccess { In, Out, ReadWrite, ReadOnly, None };

struct HalObject {
    std::string name;
    HalKind kind;
    HalAccess access;
    const PinColumn* column = nullptr;  // the header line of a line's pin
};

// Every pin, parameter and function of the driver for that load line: the
// lines' pins, the read and write functions, and the timing pin and
// parameters HAL adds to each function.
std::vector<HalObject> DriverObjects(const DecodedLine& decoded);

// The driver whose name (and a '.') starts `name`: "hal_pi_gpio.pin-11-out".
std::optional<Driver> DriverOfName(std::string_view name);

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

}  // namespace pimask::cli
