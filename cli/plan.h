// A wiring plan: the role of each of the 26 header lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/pin_table.h"

namespace pimask::cli {

enum class Role { Unused, Input, Output };

// "unused", "input", "output".
std::string_view RoleName(Role role);

// Indexed by PinColumn::columnIndex; a value-initialised plan has every line unused.
using Plan = std::array<Role, kColumnCount>;

inline Role RoleOf(const Plan& plan, const PinColumn& column) {
    return plan[column.columnIndex];
}

// Gives the line its role. Throws CliError when the line already has a
// different one; naming a line twice in the same role is harmless.
void AssignRole(Plan& plan, const PinColumn& column, Role role);

// The gpiod name of a line: "GPIO17".
std::string LineName(const PinColumn& column);

// "GPIO17 (pin 11)": how messages name a line, with both numbers people mix up.
std::string DescribeLine(const PinColumn& column);

}  // namespace pimask::cli
