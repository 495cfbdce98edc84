// Control characters from the user's arguments never reach the terminal raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/plan_tables.h"
#include "cli/printable.h"
#include "cli/run.h"
#include "tests/support/printable_cases.h"

namespace pimask::cli {
namespace {

TEST(Printable, WritesControlCharactersOut) {
    for (const std::vector<test::PrintableCase>& cases :
         {test::PrintableCases(), test::PrintableByteCases()}) {
        for (const test::PrintableCase& c : cases) {
            EXPECT_EQ(Printable(c.text), c.shown) << c.what;
        }
    }
}

// The terminal-title sequence in a decoded line: shown, not sent.
TEST(Printable, ErrorMessagesShowArgumentsEscaped) {
    const Outcome outcome = RunCli({"decode", "loadrt hal_pi_gpio dir=1\x1b]0;PWNED\a exclude=0"});
    EXPECT_EQ(outcome.status, kExitError);
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(outcome.err.find('\a'), std::string::npos);
    EXPECT_NE(outcome.err.find("dir=1\\e]0;PWNED\\a - trailing garbage"), std::string::npos)
        << outcome.err;
    const Outcome option = RunCli({"encode", "--out", "17\x1b[2J"});
    EXPECT_EQ(option.err.find('\x1b'), std::string::npos) << option.err;
}

// The pin tables name pins by the line's name, which a machine's GPIO chip
// gives: shown escaped like the rest.
TEST(Printable, PinTablesShowLineNamesEscaped) {
    drivers::LineNameTable names = drivers::KnownLineNames(drivers::Naming::Pi5);
    names[17 - kFirstGpio] = "X\x1b[2J";
    Plan plan{};
    plan[17 - kFirstGpio] = Role::Output;
    const std::string listing = PinListing(plan, drivers::Driver::Gpio, names);
    EXPECT_EQ(listing.find('\x1b'), std::string::npos) << listing;
    EXPECT_NE(listing.find("hal_gpio.X\\e[2J-out"), std::string::npos) << listing;

    drivers::DecodedLine decoded;
    decoded.driver = drivers::Driver::Gpio;
    decoded.plan = plan;
    decoded.names = names;
    const std::string table = PlanTable(decoded);
    EXPECT_EQ(table.find('\x1b'), std::string::npos) << table;
}

}  // namespace
}  // namespace pimask::cli
