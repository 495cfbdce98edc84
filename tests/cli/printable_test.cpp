// Control characters from the user's arguments never reach the terminal raw.
#include <gtest/gtest.h>

#include <string>

#include "cli/plan_tables.h"
#include "cli/printable.h"
#include "cli/run.h"

namespace pimask::cli {
namespace {

TEST(Printable, WritesControlCharactersOut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"dir=1 exclude=0", "dir=1 exclude=0"},
        {"dir=1\x1b]0;PWNED\a", "dir=1\\e]0;PWNED\\a"},
        {std::string("\b\t\n\v\f\r\x01\x1f\x7f", 9), R"(\b\t\n\v\f\r\x01\x1f\x7f)"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"C:\\x", "C:\\\\x"},
        {"引脚 GPIO17 ½ \U0001F600", "引脚 GPIO17 ½ \U0001F600"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                               // C1 control sequence introducer
        {"\xff\xc3(\xe2\x82", R"(\xff\xc3(\xe2\x82)"},  // not UTF-8
        {"\xed\xa0\x80", R"(\xed\xa0\x80)"},            // a surrogate's encoding
        // Shown as nothing or as a blank, or turning the line's direction.
        {"x-step\u00a0pin \u200bpin\ufeff", R"(x-step\u00a0pin \u200bpin\ufeff)"},
        {"a\u202eb\u2066c", R"(a\u202eb\u2066c)"},
        {"tag\U000e0041", R"(tag\U000e0041)"},
        {"pin\u2011in", "pin\u2011in"},  // a non-breaking hyphen shows as one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.text), c.shown);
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
