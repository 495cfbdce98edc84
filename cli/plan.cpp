/*
 * Assigns roles to header lines in a plan and words the names and conflict messages that go with
 * them.
 */
#include "plan.h"

#include "outcome.h"

namespace pimask::cli {

std::string_view RoleName(Role role) {
    switch (role) {
        case Role::Output:
            return "output";
        case Role::Input:
            return "input";
        case Role::Unused:
            break;
    }
    return "unused";
}

void AssignRole(Plan& plan, const PinColumn& column, Role role) {
    Role& current = plan[column.columnIndex];
    // A conflict throws before the write, so the plan keeps the earlier role. Passing Role::Unused
    // for a line that is already Input or Output counts as a conflict too.
    if (current != Role::Unused && current != role) {
        throw CliError(DescribeLine(column) + " is given two roles: " +
                       std::string(RoleName(current)) + " and " + std::string(RoleName(role)));
    }
    current = role;
}

std::string LineName(const PinColumn& column) {
    return "GPIO" + std::to_string(column.gpio);
}

std::string DescribeLine(const PinColumn& column) {
    return LineName(column) + " (pin " + std::to_string(column.headerPin) + ")";
}

}  // namespace pimask::cli
