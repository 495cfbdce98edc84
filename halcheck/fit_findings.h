// What stops fit before it writes a line: no driver to fit, or uses of the
// driver's names that no load line can create.
#pragma once

#include <optional>
#include <vector>

#include "drivers/driver.h"
#include "hal/configuration.h"
#include "hal/finding.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

// The driver fit writes the line for: the one asked for, or else the one the
// configuration loads or uses. The finding, about the configuration as a
// whole, when it loads and uses neither, when it uses only the other one, or
// when it uses both and none is asked for.
struct DriverChoice {
    drivers::Driver driver = drivers::Driver::PiGpio;  // without a problem only
    std::optional<hal::Finding> problem;
};
DriverChoice ChooseFitDriver(std::optional<drivers::Driver> asked,
                             const hal::Configuration& configuration,
                             const DriverCommands& driverCommands);

// Why no load line of the use's driver makes the use work (a misspelt pin,
// a header pin without a GPIO, an unknown function), or nothing when one can.
std::optional<std::string> NoLoadLineMakesWork(const DriverUse& use);

// Each use of the driver's names in net, link, setp and addf lines that no
// load line can create, with check's words for it.
std::vector<hal::Finding> UncreatableUses(drivers::Driver driver,
                                          const DriverCommands& driverCommands);

}  // namespace pimask::halcheck
