/*
 * Writes a plan as a load line for either driver and guards the plan while roles are assigned. For
 * hal_gpio the lines become name lists in GPIO order; for hal_pi_gpio the plan goes through
 * MasksOf and the masks are printed as numbers.
 */
#include "drivers/encode.h"

#include <vector>

#include "core/commands.h"
#include "core/text.h"
#include "drivers/driver_error.h"
#include "drivers/hex_text.h"

namespace pimask::drivers {

namespace {

// "inputs=GPIO22,GPIO23" in GPIO order, or nothing when no line has the role.
std::string NameList(const Plan& plan, Role role, std::string_view parameter,
                     const LineNameTable& lineNames) {
    std::vector<std::string> names;
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == role) {
            names.push_back(lineNames[Index(column)]);
        }
    }
    if (names.empty()) {
        return {};
    }
    // The leading blank separates this parameter from whatever precedes it, so the caller can
    // append both lists directly and an empty one leaves no gap.
    std::string list(" ");
    list.append(parameter).append("=").append(Join(names, ","));
    return list;
}

}  // namespace

void AssignRole(Plan& plan, const PinColumn& column, Role role) {
    // A reference into the plan, so the assignment below changes it. The check runs first, leaving
    // the plan untouched when it throws.
    Role& current = plan[Index(column)];
    if (current != Role::Unused && current != role) {
        throw DriverError(DescribeLine(column) + " is given two roles: " +
                          std::string(RoleName(current)) + " and " + std::string(RoleName(role)));
    }
    current = role;
}

std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex, const LineNameTable& names) {
    if (driver == Driver::Gpio) {
        return "loadrt hal_gpio" + NameList(plan, Role::Input, "inputs", names) +
               NameList(plan, Role::Output, "outputs", names);
    }
    // With GPIO 2 as the only output and the rest unused, dir is 1 and exclude is 67108862.
    const Masks masks = MasksOf(plan);
    if (hex) {
        return PiGpioLoadLine(HexText(masks.dir), HexText(masks.exclude));
    }
    return PiGpioLoadLine(std::to_string(masks.dir), std::to_string(masks.exclude));
}

void WarnPi4Names(const Plan& plan, const LineNameTable& names, Warnings& warnings) {
    for (const PinColumn& column : PinTable) {
        // Unused lines appear in neither list, so their names need no warning.
        if (RoleOf(plan, column) == Role::Unused) {
            continue;
        }
        if (std::optional<std::string> warning = Pi4NameWarning(names[Index(column)])) {
            warnings.push_back(std::move(*warning));
        }
    }
}

}  // namespace pimask::drivers
