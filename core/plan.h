// A wiring plan: the role of each of the 26 header lines, and the two masks
// of hal_pi_gpio's load line that say it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/pin_table.h"

namespace pimask {

enum class Role { Unused, Input, Output };

// "unused", "input", "output".
std::string_view RoleName(Role role);

// Indexed by PinColumn::columnIndex; a value-initialised plan has every line unused.
using Plan = std::array<Role, kColumnCount>;

inline Role RoleOf(const Plan& plan, const PinColumn& column) {
    return plan[Index(column)];
}

// hal_pi_gpio's masks, one bit per line at PinColumn::bitPosition: dir 1 for
// an output, exclude 1 for a line the driver leaves alone.
struct Masks {
    std::uint32_t dir = 0;
    std::uint32_t exclude = 0;

    friend bool operator==(const Masks&, const Masks&) = default;
};

// The masks the window's clicks give for the plan: an output sets its dir
// bit, an unused line its exclude bit; bits 26 to 31 stay clear.
Masks MasksOf(const Plan& plan);

// The plan as hal_pi_gpio reads the masks: a line whose exclude bit is set is
// unused, any other an output where its dir bit is set and an input where
// not. Bits 26 to 31 name no line and are ignored.
Plan PlanOf(const Masks& masks);

}  // namespace pimask
