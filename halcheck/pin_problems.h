// Why a use of a driver's name finds nothing: halcmd's words for it, and the
// reasons that hold whatever the load line, which check and fit share.
#pragma once

#include <optional>
#include <string>

#include "drivers/driver.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

// halcmd's words for a name it cannot find, by how the command uses it.
std::string NotFound(const DriverUse& use);

// Why no load line of the driver creates a line's pin of that name (quotes,
// a misspelt name, a header pin without a GPIO); nothing for a line's pin.
std::optional<std::string> NoLoadLineCreates(const std::string& name, drivers::Driver driver);

// "hal_pi_gpio's functions are hal_pi_gpio.read and hal_pi_gpio.write", and
// hal_gpio's, with its reset function.
std::string FunctionsOf(drivers::Driver driver);

}  // namespace pimask::halcheck
