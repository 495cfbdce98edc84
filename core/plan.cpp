/*
 * Converts a plan to the driver's two masks and back, walking PinTable so that bits 26 to 31 are
 * neither set nor read.
 */
#include "core/plan.h"

namespace pimask {

namespace {

constexpr std::uint32_t BitOf(const PinColumn& column) {
    return std::uint32_t{1} << column.bitPosition;
}

}  // namespace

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

Masks MasksOf(const Plan& plan) {
    Masks masks;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(plan, column);
        if (role == Role::Output) {
            masks.dir |= BitOf(column);
        } else if (role == Role::Unused) {
            masks.exclude |= BitOf(column);
        }
    }
    return masks;
}

Plan PlanOf(const Masks& masks) {
    Plan plan{};
    for (const PinColumn& column : PinTable) {
        // Exclude is tested first, so it wins over dir: dir=3 with exclude=1 leaves GPIO 2 unused
        // and GPIO 3 an output, and MasksOf then gives dir=2.
        if ((masks.exclude & BitOf(column)) == 0) {
            plan[Index(column)] = (masks.dir & BitOf(column)) != 0 ? Role::Output : Role::Input;
        }
    }
    return plan;
}

}  // namespace pimask
