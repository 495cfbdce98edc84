// The masks of a plan: MasksOf against the window's own clicks, and PlanOf
// reading them back as hal_pi_gpio does.
#include "core/plan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/commands.h"
#include "tests/support/window_clicks.h"

namespace pimask {
namespace {

Plan RandomPlan(std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 2);
    Plan plan{};
    for (Role& role : plan) {
        role = static_cast<Role>(pick(random));
    }
    return plan;
}

std::string LineOf(const Masks& masks) {
    return PiGpioLoadLine(std::to_string(masks.dir), std::to_string(masks.exclude));
}

// The window's line is the program's central fact: for any plan, the clicks
// a user makes give exactly the masks of MasksOf.
TEST(Plan, MasksAreTheWindowsForRandomPlans) {
    std::mt19937 random(20240601);
    for (int i = 0; i < 500; ++i) {
        const Plan plan = RandomPlan(random);
        const Masks masks = MasksOf(plan);
        EXPECT_EQ(test::WindowLine(plan), LineOf(masks)) << i;
        EXPECT_EQ(PlanOf(masks), plan) << i;
    }
}

TEST(Plan, MasksOfTheExtremePlans) {
    Plan outputs{};
    outputs.fill(Role::Output);
    Plan inputs{};
    inputs.fill(Role::Input);
    struct Case {
        Plan plan{};
        Masks masks;
    };
    const Case cases[] = {
        {Plan{}, {0, 0x3FFFFFF}},
        {outputs, {0x3FFFFFF, 0}},
        {inputs, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasksOf(c.plan), c.masks);
        EXPECT_EQ(test::WindowLine(c.plan), LineOf(c.masks));
        EXPECT_EQ(PlanOf(c.masks), c.plan);
    }
}

// As the driver reads them: exclude wins over dir, and bits 26 to 31 name
// no line.
TEST(Plan, PlanOfReadsMasksAsTheDriverDoes) {
    Plan expected{};
    expected[Index(*ColumnByGpio(17))] = Role::Output;
    expected[Index(*ColumnByGpio(22))] = Role::Input;
    const std::uint32_t gpio17 = 1U << 15;
    const std::uint32_t gpio22 = 1U << 20;
    const std::uint32_t others = 0x3FFFFFF & ~gpio17 & ~gpio22;
    EXPECT_EQ(PlanOf({gpio17, others}), expected);
    EXPECT_EQ(PlanOf({0xFFFFFFFF & ~gpio22, others | 0xFC000000}), expected);
    EXPECT_EQ(RoleName(Role::Output), "output");
    EXPECT_EQ(RoleName(Role::Input), "input");
    EXPECT_EQ(RoleName(Role::Unused), "unused");
}

}  // namespace
}  // namespace pimask
