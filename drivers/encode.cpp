/*
 * Writes a plan as the load line of either driver. For hal_gpio, NameList runs once per role and
 * gathers the names of the lines that have it; for hal_pi_gpio the plan is reduced to two masks,
 * and line names and the roles of GPIO 0 and 1 play no part. AssignRole fills a plan line by line,
 * and WarnPi4Names checks the names of the lines it uses.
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
std::string NameList(const Plan& plan, const IdLineRoles& idRoles, const IdLineNames* idNames,
                     Role role, std::string_view parameter, const LineNameTable& lineNames) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kIdLines.size(); ++i) {
        if (idRoles[i] == role) {
            names.push_back(idNames != nullptr ? (*idNames)[i]
                                               : IdLineName(kIdLines[i], lineNames));
        }
    }
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == role) {
            names.push_back(lineNames[Index(column)]);
        }
    }
    if (names.empty()) {
        return {};
    }
    // The leading blank is part of the result, so that the caller can join both lists to the
    // driver name without asking whether either is empty.
    return " " + std::string(parameter) + "=" + Join(names, ",");
}

}  // namespace

// The check comes before the write, so a refused role leaves the plan as it was. Setting a line
// that has a role back to Unused is refused too.
void AssignRole(Plan& plan, const PinColumn& column, Role role) {
    Role& current = plan[Index(column)];
    if (current != Role::Unused && current != role) {
        throw DriverError(DescribeLine(column) + " is given two roles: " +
                          std::string(RoleName(current)) + " and " + std::string(RoleName(role)));
    }
    current = role;
}

std::string IdLineName(const IdLine& line, const LineNameTable& names) {
    // The Pi 4 name is found only if `names` is a Pi 4's table: then GPIO 0 is ID_SDA, otherwise
    // GPIO0. The comparison is by address, so `line` must be an element of kIdLines and not a
    // copy.
    return std::string(IdLineByName(line.pi4Name, &names) == &line ? line.pi4Name : line.pi5Name);
}

std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex, const LineNameTable& names,
                           const IdLineRoles& idRoles, const IdLineNames* idNames) {
    if (driver == Driver::Gpio) {
        return "loadrt hal_gpio" + NameList(plan, idRoles, idNames, Role::Input, "inputs", names) +
               NameList(plan, idRoles, idNames, Role::Output, "outputs", names);
    }
    const Masks masks = MasksOf(plan);
    if (hex) {
        return PiGpioLoadLine(HexText(masks.dir), HexText(masks.exclude));
    }
    return PiGpioLoadLine(std::to_string(masks.dir), std::to_string(masks.exclude));
}

void WarnPi4Names(const Plan& plan, const LineNameTable& names, Warnings& warnings) {
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == Role::Unused) {
            continue;
        }
        if (std::optional<std::string> warning = Pi4NameWarning(names[Index(column)])) {
            warnings.push_back(std::move(*warning));
        }
    }
}

}  // namespace pimask::drivers
