// check: a machine configuration's uses of the GPIO drivers' pins against
// what its load lines make the drivers create.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/line_names.h"
#include "hal/configuration.h"
#include "hal/finding.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

// Every finding about the configuration, in the order LinuxCNC would meet
// them. With `machineNames`, hal_gpio's line names are checked against the
// machine's.
std::vector<hal::Finding> CheckConfiguration(const hal::Configuration& configuration,
                                             const DriverCommands& driverCommands,
                                             const drivers::LineNameTable* machineNames);

// The error check reports about one load line on its own, in check's words:
// what halcmd refuses in it, or what the driver refuses of its parameters.
// Nothing when check passes the line.
std::optional<std::string> LoadLineError(const hal::HalCommand& command,
                                         const drivers::LineNameTable* machineNames);

}  // namespace pimask::halcheck
