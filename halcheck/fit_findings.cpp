/*
 * Settles, before a load line is worked out, which driver it is for and whether some line can meet
 * the configuration's uses of that driver. ChooseFitDriver picks from the set of drivers that are
 * loaded or used, while UncreatableUses passes each use of one driver to NoLoadLineMakesWork and
 * turns the reasons into findings. An empty optional or list means that nothing stands in the way.
 */
#include "halcheck/fit_findings.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "drivers/driver_objects.h"
#include "halcheck/driver_uses.h"
#include "halcheck/pin_problems.h"

namespace pimask::halcheck {

namespace {

using drivers::DecodedLine;
using drivers::Driver;
using drivers::HalKind;
using drivers::HalObject;
using hal::Finding;
using hal::Severity;

// A driver that is loaded but has no uses counts, and so does one that is used without a load
// line.
std::set<Driver> DriversInUse(const DriverCommands& driverCommands) {
    std::set<Driver> drivers;
    for (const DriverLoad& load : driverCommands.loads) {
        drivers.insert(load.driver);
    }
    for (const DriverUse& use : driverCommands.uses) {
        drivers.insert(use.driver);
    }
    return drivers;
}

std::string NameOf(Driver driver) {
    return std::string(DriverName(driver));
}

// The driver's pins, parameters and functions that do not depend on its
// lines: whatever the load line, they exist (hal_gpio's reset ones with a
// reset= list).
std::vector<HalObject> FixedObjects(Driver driver) {
    DecodedLine decoded;
    decoded.driver = driver;
    decoded.hasResetList = true;
    return drivers::DriverObjects(decoded);
}

}  // namespace

std::optional<std::string> NoLoadLineMakesWork(const DriverUse& use) {
    // Built on the first call and kept, as the fixed objects are the same for every use. The order
    // must match the index below: 0 for PiGpio, 1 for Gpio.
    static const std::array<std::vector<HalObject>, 2> kFixed{FixedObjects(Driver::PiGpio),
                                                              FixedObjects(Driver::Gpio)};
    const std::vector<HalObject>& fixed = kFixed[use.driver == Driver::PiGpio ? 0 : 1];
    const auto object = std::find_if(fixed.begin(), fixed.end(),
                                     [&use](const HalObject& o) { return o.name == use.name; });
    switch (use.kind) {
        case UseKind::NetPin:
        case UseKind::LinkPin:
            return NoLoadLineCreates(use.name, use.driver);
        case UseKind::SetPin:
            // A fixed pin or parameter can be set whatever the load line. A function of that name
            // cannot, so it goes on to NoLoadLineCreates.
            if (object != fixed.end() && object->kind != HalKind::Function) {
                return std::nullopt;
            }
            return NoLoadLineCreates(use.name, use.driver);
        case UseKind::AddFunction:
            // The load line's masks and lists have no say in which functions exist, so a name
            // outside the fixed ones is hopeless and the reason is what FunctionsOf returns.
            if (object != fixed.end() && object->kind == HalKind::Function) {
                return std::nullopt;
            }
            return FunctionsOf(use.driver);
        case UseKind::NetSignal:
        case UseKind::SetSignal:
            break;
    }
    return std::nullopt;  // a signal's name is the configuration's own
}

DriverChoice ChooseFitDriver(std::optional<Driver> asked, const hal::Configuration& configuration,
                             const DriverCommands& driverCommands) {
    const std::set<Driver> used = DriversInUse(driverCommands);
    const auto problem = [&configuration](std::string message) {
        return DriverChoice{Driver::PiGpio,
                            Finding{configuration.name, 0, Severity::Error, std::move(message)}};
    };
    if (used.empty()) {
        return problem(
            "loads and uses neither hal_pi_gpio nor hal_gpio: there is no load line to fit");
    }
    if (asked) {
        if (used.contains(*asked)) {
            return {*asked, std::nullopt};
        }
        // The set is not empty and lacks the asked driver, so its first element is the other one.
        const Driver other = *used.begin();
        return problem("--driver " + NameOf(*asked) + ", but the configuration loads and uses " +
                       NameOf(other) + ", not " + NameOf(*asked) + ": leave --driver out or name " +
                       NameOf(other));
    }
    if (used.size() > 1) {
        return problem(
            "loads or uses both hal_pi_gpio and hal_gpio: name the one to fit with --driver");
    }
    return {*used.begin(), std::nullopt};
}

std::vector<Finding> UncreatableUses(Driver driver, const DriverCommands& driverCommands) {
    std::vector<Finding> findings;
    for (const DriverUse& use : driverCommands.uses) {
        if (use.driver != driver) {
            continue;
        }
        const hal::HalCommand& command = *use.command;
        // A name that still holds $ or [ was never fully substituted, so the substitution's own
        // problem is reported instead of a misleading "not found". Other names in the same
        // unresolved command are still checked.
        if (command.prepared.unresolved && use.name.find_first_of("$[") != std::string::npos) {
            findings.push_back(
                {command.path, command.line, Severity::Error, command.prepared.problem});
        } else if (const std::optional<std::string> reason = NoLoadLineMakesWork(use)) {
            findings.push_back(
                {command.path, command.line, Severity::Error, NotFound(use) + ": " + *reason});
        }
    }
    return findings;
}

}  // namespace pimask::halcheck
