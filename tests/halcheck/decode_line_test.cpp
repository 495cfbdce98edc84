// Load lines read as halcmd splits them and their drivers read them.
#include "halcheck/decode_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimask::halcheck {
namespace {

using drivers::DecodedLine;
using drivers::Driver;
using drivers::Warnings;

// The GPIOs of each role, the way a wiring plan is written down.
struct Roles {
    std::vector<int> outputs;
    std::vector<int> inputs;
    friend bool operator==(const Roles&, const Roles&) = default;
};

Roles RolesOf(const Plan& plan) {
    Roles roles;
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == Role::Output) {
            roles.outputs.push_back(column.gpio);
        } else if (RoleOf(plan, column) == Role::Input) {
            roles.inputs.push_back(column.gpio);
        }
    }
    return roles;
}

std::vector<int> AllGpios() {
    std::vector<int> gpios;
    gpios.reserve(PinTable.size());
    for (const PinColumn& column : PinTable) {
        gpios.push_back(column.gpio);
    }
    return gpios;
}

TEST(Decode, ReadsLinesAsTheDriverDoes) {
    struct Case {
        std::string line;
        Driver driver;
        Roles roles;
    };
    const std::vector<int> all = AllGpios();
    const Case cases[] = {
        // The driver manual's example; dir bits of excluded lines do not matter.
        {"loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8",
         Driver::PiGpio,
         {{2, 3, 4, 12, 14, 15, 18}, {17, 21, 27}}},
        {"loadrt hal_pi_gpio dir=78855 exclude=32918520",
         Driver::PiGpio,
         {{2, 3, 4, 12, 14, 15, 18}, {17, 21, 27}}},
        {"loadrt hal_pi_gpio dir=32768 exclude=67076095", Driver::PiGpio, {{17}, {}}},
        {"loadrt hal_pi_gpio dir=-1 exclude=67076095", Driver::PiGpio, {{17}, {}}},
        {"loadrt hal_pi_gpio dir=0 exclude=0", Driver::PiGpio, {{}, all}},
        {"loadrt hal_pi_gpio exclude=0 dir=0", Driver::PiGpio, {{}, all}},
        // Octal: 0100000 is 32768.
        {"loadrt hal_pi_gpio dir=0100000 exclude=-1", Driver::PiGpio, {{}, {}}},
        {"loadrt hal_pi_gpio dir=0100000 exclude=0377677777", Driver::PiGpio, {{17}, {}}},
        // Defaults: dir=-1 and exclude=0.
        {"loadrt hal_pi_gpio", Driver::PiGpio, {all, {}}},
        {"loadrt hal_pi_gpio dir=0", Driver::PiGpio, {{}, all}},
        {"loadrt hal_pi_gpio exclude=67076095", Driver::PiGpio, {{17}, {}}},
        // halcmd keeps quotes in a word (and blanks inside them), rtapi_app
        // drops the double quotes before the driver reads the value.
        {R"(loadrt hal_pi_gpio dir="5" exclude="67108858")", Driver::PiGpio, {{2, 4}, {}}},
        {R"(loadrt hal_pi_gpio dir=" 5" exclude="0x3FFFFFA")", Driver::PiGpio, {{2, 4}, {}}},
        {R"(loadrt hal_pi_gpio "dir=32768" exclude=6"7076095")", Driver::PiGpio, {{17}, {}}},
        {R"(loadrt hal_gpio outputs="GPIO17" inputs="GPIO22,GPIO23")",
         Driver::Gpio,
         {{17}, {22, 23}}},
        // Blanks, tabs and a comment.
        {"  loadrt \t hal_pi_gpio   dir=32768\texclude=67076095   # spindle on pin 11",
         Driver::PiGpio,
         {{17}, {}}},
        // halcmd splits at every C isspace character, and so does decode.
        {"loadrt\vhal_pi_gpio dir=5\vexclude=0",
         Driver::PiGpio,
         {{2, 4}, {3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                   16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}}},
        {"loadrt hal_gpio\foutputs=GPIO17 inputs=GPIO22\r\n", Driver::Gpio, {{17}, {22}}},
        {"loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18",
         Driver::Gpio,
         {{17, 18}, {22, 23}}},
        {"loadrt hal_gpio outputs=GPIO18,GPIO17 inputs=GPIO23,GPIO22",
         Driver::Gpio,
         {{17, 18}, {22, 23}}},
        {"loadrt hal_gpio outputs=GPIO17 invert=GPIO17 reset=GPIO17", Driver::Gpio, {{17}, {}}},
        // A modifier only compares names with the empty one after a last comma.
        {"loadrt hal_gpio outputs=GPIO17 invert=GPIO17, reset=GPIO17,", Driver::Gpio, {{17}, {}}},
        {"loadrt hal_gpio inputs= outputs=GPIO27", Driver::Gpio, {{27}, {}}},
        {"loadrt hal_gpio", Driver::Gpio, {{}, {}}},
    };
    for (const Case& c : cases) {
        Warnings warnings;
        const DecodedLine decoded = DecodeLine(c.line, warnings);
        EXPECT_EQ(decoded.driver, c.driver) << c.line;
        EXPECT_TRUE(RolesOf(decoded.plan) == c.roles) << c.line;
    }
}

}  // namespace
}  // namespace pimask::halcheck
