// Load lines read as halcmd splits them and their drivers read them.
#include "halcheck/decode_line.h"

#include "drivers/driver_error.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pimask::halcheck {
namespace {

using drivers::DecodedLine;
using drivers::Driver;
using drivers::DriverError;
using drivers::KnownLineNames;
using drivers::LineNameTable;
using drivers::Naming;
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
        {"loadrt hal_gpio outputs=GPIO27", Driver::Gpio, {{27}, {}}},
        {"loadrt hal_gpio", Driver::Gpio, {{}, {}}},
    };
    for (const Case& c : cases) {
        Warnings warnings;
        const DecodedLine decoded = DecodeLine(c.line, warnings);
        EXPECT_EQ(decoded.driver, c.driver) << c.line;
        EXPECT_TRUE(RolesOf(decoded.plan) == c.roles) << c.line;
    }
}

// An empty name is the name of every unnamed line: hal_gpio takes the first
// of each chip, and with two such chips refuses to load.
TEST(Decode, RefusesAnEmptyLineNameInTheDriversWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"loadrt hal_gpio inputs= outputs=GPIO17", "duplicate variable 'hal_gpio.(null)-in'"},
        {"loadrt hal_gpio inputs=GPIO22 outputs=", "Failed to allocate GPIO output HAL pins"},
        {"loadrt hal_gpio outputs=GPIO17,", "duplicate variable 'hal_gpio.(null)-out'"},
        {"loadrt hal_gpio inputs=GPIO17,,GPIO18", "Failed to allocate GPIO input HAL pins"},
    };
    for (const auto& [line, words] : cases) {
        Warnings warnings;
        try {
            DecodeLine(line, warnings);
            ADD_FAILURE() << line;
        } catch (const DriverError& error) {
            EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
        }
    }
}

// The libgpiod 2 build leaves out a name no line has; the warning says what
// the libgpiod 1 build does instead.
TEST(Decode, LeavesOutANameNoLineHas) {
    const LineNameTable pi5 = KnownLineNames(Naming::Pi5);
    const LineNameTable pi4 = KnownLineNames(Naming::Pi4);
    struct Case {
        std::string line;
        const LineNameTable* names;
        Roles roles;
        std::string libgpiod1;
    };
    const Case cases[] = {
        {"loadrt hal_gpio outputs=GPIO17,BOGUS",
         nullptr,
         {{17}, {}},
         "loads without any of the outputs' pins"},
        {"loadrt hal_gpio inputs=BOGUS,GPIO22", nullptr, {{}, {22}}, "refuses to load"},
        {"loadrt hal_gpio outputs=gpio17", nullptr, {}, "The GPIO line gpio17 can not be found"},
        {R"(loadrt hal_gpio "outputs=GPIO17, GPIO18")",
         nullptr,
         {{17}, {}},
         "The GPIO line  GPIO18 can not be found"},
        {"loadrt hal_gpio outputs=SDA1,GPIO17", &pi5, {{17}, {}}, "loads without"},
        {"loadrt hal_gpio inputs=GPIO2 outputs=GPIO17", &pi4, {{17}, {}}, "refuses to load"},
        {"loadrt hal_gpio outputs=ID_SDA", &pi5, {}, "loads without"},
    };
    for (const Case& c : cases) {
        Warnings warnings;
        const DecodedLine decoded = DecodeLine(c.line, warnings, c.names);
        EXPECT_TRUE(RolesOf(decoded.plan) == c.roles) << c.line;
        EXPECT_TRUE(decoded.idLines.empty()) << c.line;
        ASSERT_EQ(warnings.size(), 1U) << c.line;
        EXPECT_NE(warnings[0].find("libgpiod 2 (LinuxCNC 2.9 from Debian) leaves the name out"),
                  std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.libgpiod1), std::string::npos) << warnings[0];
    }
}

// GPIO 0 and 1 (the ID EEPROM's lines) are lines to hal_gpio like any other.
TEST(Decode, TakesGpio0And1ByTheirNames) {
    const LineNameTable pi4 = KnownLineNames(Naming::Pi4);
    Warnings warnings;
    const DecodedLine pi5 =
        DecodeLine("loadrt hal_gpio inputs=GPIO1 outputs=GPIO0,GPIO17", warnings);
    ASSERT_EQ(pi5.idLines.size(), 2U);
    EXPECT_EQ(pi5.idLines[0].line->gpio, 1);
    EXPECT_EQ(pi5.idLines[0].role, Role::Input);
    EXPECT_EQ(pi5.idLines[1].name, "GPIO0");
    EXPECT_TRUE(RolesOf(pi5.plan) == (Roles{{17}, {}}));
    // Read for no known machine: a Pi 4 calls them ID_SCL and ID_SDA.
    ASSERT_EQ(warnings.size(), 4U);
    EXPECT_NE(warnings[0].find("GPIO1 is named ID_SCL on a Pi 4"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[3].find("GPIO0 (pin 27) is used as an output, but it is ID_SD"),
              std::string::npos)
        << warnings[3];

    const DecodedLine onPi4 = DecodeLine("loadrt hal_gpio outputs=ID_SDA", warnings, &pi4);
    ASSERT_EQ(onPi4.idLines.size(), 1U);
    EXPECT_EQ(onPi4.idLines[0].line->gpio, 0);

    for (const std::string line :
         {"loadrt hal_gpio inputs=GPIO0 outputs=GPIO0", "loadrt hal_gpio outputs=GPIO1,GPIO1"}) {
        EXPECT_THROW(DecodeLine(line, warnings), DriverError) << line;
    }
}

}  // namespace
}  // namespace pimask::halcheck
