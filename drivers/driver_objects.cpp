/*
 * Expands a decoded load line into the flat list of HAL objects that loading it creates. The
 * header lines' pins come first, in PinTable's order, then those of GPIO 0 and 1, then the
 * functions. AddFunction turns each function into four entries, so a line with a reset list ends
 * with five more than one without: the reset function's four and reset_ns.
 */
#include "drivers/driver_objects.h"

#include "drivers/pin_names.h"

namespace pimask::drivers {

namespace {

// HAL gives each exported function a pin with its run time and parameters
// with the longest one.
void AddFunction(std::vector<HalObject>& objects, const std::string& name) {
    objects.push_back({name, HalKind::Function, HalAccess::None});
    objects.push_back({name + ".time", HalKind::Pin, HalAccess::Out});
    objects.push_back({name + ".tmax", HalKind::Parameter, HalAccess::ReadWrite});
    objects.push_back({name + ".tmax-increased", HalKind::Parameter, HalAccess::ReadOnly});
}

}  // namespace

std::vector<HalObject> DriverObjects(const DecodedLine& decoded) {
    std::vector<HalObject> objects;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(decoded.plan, column);
        for (const std::string& pin :
             HalPinNames(decoded.driver, column, role, decoded.names[Index(column)])) {
            // Access is the reverse of the line's role: an output line takes its value from HAL,
            // so its pin is In.
            objects.push_back({pin, HalKind::Pin,
                               role == Role::Output ? HalAccess::In : HalAccess::Out, &column});
        }
    }
    for (const DecodedLine::IdLineUse& use : decoded.idLines) {
        for (const std::string& pin : GpioLinePins(use.name, use.role)) {
            // The column stays null here, because GPIO 0 and 1 have no entry in PinTable.
            objects.push_back(
                {pin, HalKind::Pin, use.role == Role::Output ? HalAccess::In : HalAccess::Out});
        }
    }
    const std::string driver(DriverName(decoded.driver));
    AddFunction(objects, driver + ".read");
    AddFunction(objects, driver + ".write");
    if (decoded.hasResetList) {
        AddFunction(objects, driver + ".reset");
        objects.push_back({driver + ".reset_ns", HalKind::Parameter, HalAccess::ReadWrite});
    }
    return objects;
}

}  // namespace pimask::drivers
