// Where a configuration's commands load the GPIO drivers and use their pins,
// parameters and functions.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drivers/driver.h"
#include "hal/hal_file.h"

namespace pimask::halcheck {

// How a command uses a name, which decides what has to exist for halcmd.
enum class UseKind {
    NetPin,      // net SIGNAL PIN...: a pin
    NetSignal,   // net SIGNAL ...: must not be a pin
    LinkPin,     // linkps, linksp, linkpp: a pin
    SetPin,      // setp NAME VALUE, NAME = VALUE: a writable pin or parameter
    SetSignal,   // sets SIGNAL VALUE: a signal
    AddFunction  // addf FUNCTION THREAD
};

struct DriverUse {
    const hal::HalCommand* command;
    std::string name;  // "hal_pi_gpio." or "hal_gpio." and more, maybe in quotes
    UseKind kind;
    drivers::Driver driver;  // the one the name starts with
};

struct DriverLoad {
    const hal::HalCommand* command;
    drivers::Driver driver;
    // The parameters as rtapi_app gets them: halcmd's tokens after the
    // driver name, with rtapi_app's removal of double quotes.
    std::vector<std::string> parameters;
};

std::vector<DriverLoad> DriverLoads(const std::vector<hal::HalCommand>& commands);
std::vector<DriverUse> DriverUses(const std::vector<hal::HalCommand>& commands);

// Both, worked out once for a reading of a configuration and handed to
// every stage of check and fit. They point into the commands.
struct DriverCommands {
    std::vector<DriverLoad> loads;
    std::vector<DriverUse> uses;
};
DriverCommands FindDriverCommands(const std::vector<hal::HalCommand>& commands);

// Signals the commands create or connect: the first argument of net, of
// newsig, and the signal of linkps and linksp.
std::set<std::string> SignalNames(const std::vector<hal::HalCommand>& commands);

// Whether a command mentions either driver: its loadrt, a pin, a function.
bool ConcernsGpioDrivers(const hal::HalCommand& command);

}  // namespace pimask::halcheck
