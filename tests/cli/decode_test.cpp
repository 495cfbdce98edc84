/*
 * Runs the decode command on load lines of hal_pi_gpio and hal_gpio and checks the table of GPIO
 * lines, header pins, roles and HAL pins it prints. Each test passes an argument list to RunCli
 * and compares the exit status, stdout and stderr of the Outcome it gets back. An accepted line
 * yields status 0 with the table on stdout and any warnings on stderr, while a refused one yields
 * status 2, an empty stdout and an error. The longer tests loop over arrays of cases and also
 * compare the number of stderr lines, so a new case there has to list every warning its line
 * raises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "tests/cli/cli_run.h"

namespace pimask::cli {
namespace {

// strtoul returns unsigned long, so its width on the test machine settles how a mask of more than
// 32 bits reads when no --arch is given. Expected texts that depend on the machine are chosen with
// this flag.
constexpr bool kLongIs32Bits = sizeof(unsigned long) == 4;

// The table's row whose first word is `first`, its blanks squeezed to one:
// the column widths follow the widest cell.
std::string RowOf(const std::string& table, const std::string& first) {
    // The whole first word has to match, so "17" finds the row of GPIO17 and not a row that has 17
    // in another column. "GPIO" finds the heading in the same way.
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // The empty braces stand for the end-of-stream iterator, so the vector takes every word up
        // to the end of the line.
        std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
        if (!row.empty() && row.front() == first) {
            return Join(row, " ");
        }
    }
    // An empty result means no row matched; it differs from any expected row, so the comparison in
    // the caller fails.
    return "";
}

TEST(Decode, PrintsOneRowPerLineWithItsHalPins) {
    // Bit n of a mask stands for GPIO n+2. The dir mask 0x8000 is bit 15, so GPIO17 is an output;
    // the exclude mask 0x3FF7FFE has bits 0 and 15 clear, which leaves just GPIO2 and GPIO17 in
    // use.
    const Outcome outcome =
        RunCli({"decode", "loadrt hal_pi_gpio dir=0x8000 exclude=0x3FF7FFE"});  // 17 out, 2 in
    EXPECT_EQ(outcome.status, 0);
    const std::string& table = outcome.out;
    // One heading and 26 rows, GPIO2 to GPIO27, each closed by a line end. Lines not in use are
    // listed as well.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 27) << table;
    EXPECT_TRUE(table.starts_with("GPIO  PIN  ROLE    HAL PINS\n")) << table;
    // The line end in front ties the text to the start of a row: without it "2     3" could match
    // inside another row.
    EXPECT_TRUE(Contains(table, "\n2     3    input   hal_pi_gpio.pin-03-in\n")) << table;
    EXPECT_TRUE(Contains(table, "\n3     5    unused  -\n")) << table;
    EXPECT_TRUE(Contains(table, "\n17    11   output  hal_pi_gpio.pin-11-out\n")) << table;
    EXPECT_TRUE(table.ends_with("\n27    13   unused  -\n")) << table;

    // hal_gpio names its lines instead of using masks, and an input gets two HAL pins, the second
    // ending in -not.
    const Outcome gpio = RunCli({"decode", "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17"});
    EXPECT_TRUE(Contains(gpio.out, "\n17    11   output  hal_gpio.GPIO17-out\n")) << gpio.out;
    EXPECT_TRUE(
        Contains(gpio.out, "\n22    15   input   hal_gpio.GPIO22-in hal_gpio.GPIO22-in-not\n"))
        << gpio.out;
}

TEST(Decode, JoinsALineTheShellSplit) {
    // The unquoted form arrives as four arguments after decode and has to give the same table as
    // the single quoted one. Only stdout is compared.
    EXPECT_EQ(RunCli({"decode", "loadrt", "hal_pi_gpio", "dir=0", "exclude=0"}).out,
              RunCli({"decode", "loadrt hal_pi_gpio dir=0 exclude=0"}).out);
}

TEST(Decode, WarnsWithoutFailing) {
    struct Case {
        std::string line;
        // An entry may be just the start of a message, but there has to be one for every line,
        // because the count is checked too.
        std::vector<std::string> warnings;  // all of stderr, one line each
    };
    // 32768 is 0x8000 and 67076095 is 0x3FF7FFF, so the first line uses GPIO17 alone, as an
    // output, and raises nothing. Without exclude= all 26 lines are in use, which gives ten
    // warnings: one for the default and nine for the risky pins. Octal 0100000 is 8 to the fifth
    // power, again 32768. An exclude of -1 also sets bits 26 to 31 but raises no warning, unlike
    // 0xFFF7FFF, whose extra bits 26 and 27 make 0xC000000.
    const Case cases[] = {
        {"loadrt hal_pi_gpio dir=32768 exclude=67076095", {}},
        {"loadrt hal_pi_gpio exclude=67076095",
         {"no dir= given, so hal_pi_gpio takes dir=-1: every line it uses is an output"}},
        {"loadrt hal_pi_gpio dir=32768",
         {"no exclude= given, so hal_pi_gpio takes exclude=0: it uses all 26 lines",
          // every line is then in use, the risky ones too
          "GPIO2 (pin 3)", "GPIO3 (pin 5)", "GPIO7 (pin 26)", "GPIO8 (pin 24)", "GPIO9 (pin 21)",
          "GPIO10 (pin 19)", "GPIO11 (pin 23)", "GPIO14 (pin 8)", "GPIO15 (pin 10)"}},
        {"loadrt hal_pi_gpio dir=0100000 exclude=67076095",
         {"dir=0100000 has a leading 0: hal_pi_gpio reads it as octal, 32768 (0x8000)"}},
        {"loadrt hal_pi_gpio dir=07 exclude=-1", {"dir=07 has a leading 0"}},
        {"loadrt hal_pi_gpio dir=0 exclude=0x3FFFFFF", {}},
        {"loadrt hal_pi_gpio dir=0x8000 exclude=0xFFF7FFF",
         {"exclude=0xFFF7FFF sets bits 26 to 31 (0xC000000), which hal_pi_gpio ignores"}},
        {"loadrt hal_pi_gpio dir=0x80000000 exclude=-1",
         {"dir=0x80000000 sets bits 26 to 31 (0x80000000)"}},
        {"loadrt hal_pi_gpio dir= exclude=-1", {"dir= is empty: hal_pi_gpio reads it as 0"}},
        // By default the reading of the machine the tests run on.
        {"loadrt hal_pi_gpio dir=0x100008000 exclude=0x3FF7FFF",
         {"dir=0x100008000 does not fit in 32 bits: a 64-bit system (arm64) reads 0x8000, a "
          "32-bit one (armhf) 0xFFFFFFFF; the table shows this machine's reading (" +
          std::string(kLongIs32Bits ? "32" : "64") + "-bit unsigned long)"}},
        {"loadrt hal_pi_gpio dir=0 exclude=0x3FFFFFC",
         {"GPIO2 (pin 3) is used as an input, but it is I2C1 SDA",
          "GPIO3 (pin 5) is used as an input, but it is I2C1 SCL"}},
        // A list left out is empty, as on encode's own lines: no news.
        {"loadrt hal_gpio outputs=GPIO14",
         {"GPIO14 (pin 8) is used as an output", "GPIO14 is named TXD1 on a Pi 4"}},
        {"loadrt hal_gpio outputs=GPIO17", {}},
        // A Pi 4 kernel's names are read as well.
        {"loadrt hal_gpio inputs=SDA1,GPIO17 outputs=TXD1",
         {"GPIO2 (pin 3) is used as an input", "GPIO14 (pin 8) is used as an output"}},
        {"loadrt hal_gpio inputs=GPIO17", {}},
        // A name no line has is left out, as hal_gpio built with libgpiod 2 leaves it out.
        {"loadrt hal_gpio inputs=gpio17",
         {"inputs=: no GPIO line is named 'gpio17': hal_gpio built with libgpiod 2"}},
        {"loadrt hal_gpio outputs=GPIO28", {"outputs=: no GPIO line is named 'GPIO28'"}},
        {"loadrt hal_gpio outputs=GPIO0 invert=GPIO0",
         {"GPIO0 (pin 27) is used as an output, but it is ID_SD",
          "GPIO0 is named ID_SDA on a Pi 4"}},
        // A modifier only compares names with those of inputs= and outputs=
        // as written: both builds load and ignore any other, line or not.
        {"loadrt hal_gpio invert=GPIO28",
         {"invert=: 'GPIO28' is in neither inputs= nor outputs=, so hal_gpio (built with "
          "libgpiod 1 or 2) loads and ignores it"}},
        {"loadrt hal_gpio outputs=GPIO17 invert=BOGUS,GPIO17 reset=GPIO18",
         {"invert=: 'BOGUS' is in neither", "reset=: 'GPIO18' is in neither"}},
        {"loadrt hal_gpio inputs=SDA1 pullup=GPIO2,,SDA1",
         {"GPIO2 (pin 3) is used as an input",
          "pullup=: 'GPIO2' is in neither inputs= nor outputs=, so hal_gpio (built with "
          "libgpiod 1 or 2) loads and ignores it; the load line calls GPIO2 (pin 3) SDA1"}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli({"decode", c.line});
        EXPECT_EQ(outcome.status, 0) << c.line;
        // The table is printed even when the line leaves every GPIO unused, as with exclude=-1.
        EXPECT_NE(outcome.out, "") << c.line;
        for (const std::string& warning : c.warnings) {
            // The prefix ties the entry to the start of a message, so text from the middle of one
            // would not match here.
            EXPECT_TRUE(Contains(outcome.err, "pimask-cli: warning: " + warning)) << outcome.err;
        }
        // Comparing the count catches a warning that no entry expects; for the cases with an empty
        // list it is the only check on stderr.
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(outcome.err.begin(), outcome.err.end(), '\n')),
            c.warnings.size())
            << c.line << "\n"
            << outcome.err;
    }
}

TEST(Decode, RefusesWhatTheDriverRefusesWithOneMessage) {
    struct Case {
        std::string line;
        // A part of the first stderr line is enough; the program's error prefix is checked
        // separately.
        std::string message;
    };
    // Number cases follow strtoul: in 08 it stops at the 8, which is no octal digit, and in 0x it
    // reads the 0 and leaves the x, so both leave garbage behind. The line with 1000 blanks is 24
    // + 1000 + 9 = 1033 characters, over the limit of 1023. An empty inputs= is refused, although
    // leaving inputs= out is accepted and an empty dir= only warns.
    const Case cases[] = {
        {"loadrt hal_pi_gpio dir=0x1G exclude=0",
         "dir=0x1G - trailing garbage (hal_pi_gpio refuses to load)"},
        {"loadrt hal_pi_gpio dir=010 exclude=08", "exclude=08 - trailing garbage"},
        {"loadrt hal_pi_gpio dir=0x exclude=0", "dir=0x - trailing garbage"},
        {"loadrt hal_pi_gpio dir=1.5", "dir=1.5 - trailing garbage"},
        // rtapi_app drops double quotes only: the driver sees the single ones.
        {"loadrt hal_pi_gpio dir='5'", "dir='5' - trailing garbage"},
        {"loadrt hal_pi_gpio dir=\"5 exclude=0", "unterminated quoted string"},
        // What halcmd refuses, or reads as more than one line.
        {"loadrt hal_pi_gpio dir=5\rexclude=0",
         "File contains embedded carriage returns. (halcmd refuses the line)"},
        {"loadrt hal_pi_gpio dir=5\nexclude=0", "the text holds a line end"},
        {"loadrt hal_pi_gpio dir=5" + std::string(1000, ' ') + "exclude=0",
         "longer than the 1023 characters halcmd reads at once: it reads the rest"},
        {"loadrt hal_pi_gpio" + std::string(31, ' ') +
             [] {
                 std::string words;
                 // 31 parameters after loadrt and the driver name make 33 words. They also repeat
                 // dir=, so the expected message shows that the word count is checked before
                 // duplicates.
                 for (int i = 0; i < 31; ++i) {
                     words += " dir=" + std::to_string(i);
                 }
                 return words;
             }(),
         "too many tokens on line"},
        {"loadrt hal_pi_gpio dir=\"5 # x\"", "dir=5 # x - trailing garbage"},
        {"loadrt hal_pi_gpio dir=5 exclude=0 count=1",
         "hal_pi_gpio has no parameter 'count' (it takes dir, exclude)"},
        {"loadrt hal_gpio inputs=GPIO17 dir=5", "hal_gpio has no parameter 'dir'"},
        // The first word the driver refuses is the one named, as in its log.
        {"loadrt hal_pi_gpio p1=0 p2=0 dir=5 dir=6 junk", "has no parameter 'p1'"},
        {"loadrt hal_pi_gpio dir=5 junk p1=0", "'junk' is not a name=value parameter"},
        {"loadrt hal_pi_gpio dir=5 dir=6", "dir= is given twice"},
        {"loadrt hal_pi_gpio dir=5 exclude", "'exclude' is not a name=value parameter"},
        {"loadrt hal_gpio inputs=GPIO17, GPIO18", "'GPIO18' is not a name=value parameter"},
        {"loadrt hal_gpio inputs=GPIO17,",
         "inputs=GPIO17, holds an empty line name: hal_gpio takes it for the first unnamed line "
         "of each GPIO chip, makes hal_gpio.(null)-in for one and, with two such chips, refuses "
         "to load (\"HAL: ERROR: duplicate variable 'hal_gpio.(null)-in'\", \"hal_gpio: Failed "
         "to allocate GPIO input HAL pins\"); drop the extra comma"},
        {"loadrt hal_gpio outputs=GPIO17,", "duplicate variable 'hal_gpio.(null)-out'"},
        {"loadrt hal_gpio inputs=GPIO17,,GPIO18", "inputs=GPIO17,,GPIO18 holds an empty line name"},
        {"loadrt hal_gpio inputs= outputs=GPIO17", "inputs= is given empty"},
        {"loadrt hal_gpio inputs=GPIO17 outputs=GPIO17",
         "GPIO17 (pin 11) is given two roles: input and output"},
        {"loadrt hal_gpio inputs=GPIO17,GPIO17", "GPIO17 is listed twice in inputs="},
        {"loadrt hal_parport cfg=\"0 out\"", "not a load line of hal_pi_gpio or hal_gpio"},
        {"hal_pi_gpio dir=0 exclude=0", "not a load line"},
        {"# loadrt hal_pi_gpio dir=0 exclude=0", "not a load line"},
        {"", "not a load line"},
        {"loadrt hal_pi_gpio.so dir=0", "not a load line"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli({"decode", c.line});
        EXPECT_EQ(outcome.status, 2) << c.line;
        // A refused line must not leave part of a table on stdout.
        EXPECT_EQ(outcome.out, "") << c.line;
        EXPECT_TRUE(outcome.err.starts_with("pimask-cli: error: ")) << outcome.err;
        EXPECT_TRUE(Contains(FirstLine(outcome.err), c.message)) << outcome.err;
        // Some refused lines, such as the one with dir=1.5, also lack exclude=, which would raise
        // a warning on an accepted line; here the error stands alone.
        EXPECT_FALSE(Contains(outcome.err, "warning")) << outcome.err;
    }
    // With no load line at all, or with --raw before one, the status is 2 as for a refused line;
    // the message is not checked.
    EXPECT_EQ(RunCli({"decode"}).status, 2);
    EXPECT_EQ(RunCli({"decode", "--raw", "loadrt hal_pi_gpio"}).status, 2);
}

// strtoul on armhf (32-bit unsigned long) saturates a number too wide to all
// ones; on arm64 the driver keeps its low 32 bits.
TEST(Decode, ReadsWideMasksAsTheNamedMachineDoes) {
    struct Case {
        std::vector<std::string> args;  // after "decode"
        std::string gpio17Row;          // blanks squeezed, as RowOf gives it
        std::string heading;
        std::vector<std::string> warnings;
    };
    // The same label appears in the table heading and in the warning when no --arch is given.
    const std::string thisMachine = kLongIs32Bits ? "32-bit" : "64-bit";
    // 4294967296 is 2 to the 32nd power: its low 32 bits are 0, which makes GPIO17 an input, while
    // saturation gives all ones, which makes it an output. The exclude mask leaves only GPIO17 in
    // use, so its row shows which reading was taken.
    const std::string wideDir = "loadrt hal_pi_gpio dir=4294967296 exclude=0x3FF7FFF";
    const std::string wideWarning =
        "dir=4294967296 does not fit in 32 bits: a 64-bit system (arm64) reads 0x0, a 32-bit "
        "one (armhf) 0xFFFFFFFF; the table shows ";
    // 0x1FC008000 keeps 0xFC008000 on arm64, which has bit 15 and the ignored bits 26 to 31 set;
    // on armhf it saturates to all ones, and those draw no warning about high bits. -4294934527
    // wraps to 32769, or 0x8001, on both: bit 15 makes GPIO17 an output and bit 0 falls on the
    // excluded GPIO2. The heading names a reading only where the two differ.
    const Case cases[] = {
        {{"--arch", "arm64", wideDir},
         "17 11 input hal_pi_gpio.pin-11-in",
         "GPIO PIN ROLE (arm64) HAL PINS",
         {wideWarning + "the arm64 reading (64-bit unsigned long)"}},
        {{"--arch=armhf", wideDir},
         "17 11 output hal_pi_gpio.pin-11-out",
         "GPIO PIN ROLE (armhf) HAL PINS",
         {wideWarning + "the armhf reading (32-bit unsigned long)"}},
        {{wideDir},
         kLongIs32Bits ? "17 11 output hal_pi_gpio.pin-11-out"
                       : "17 11 input hal_pi_gpio.pin-11-in",
         "GPIO PIN ROLE (" + thisMachine + ") HAL PINS",
         {wideWarning + "this machine's reading (" + thisMachine + " unsigned long)"}},
        // The warnings follow the reading: bits above GPIO 27 only on arm64.
        {{"--arch", "arm64", "loadrt hal_pi_gpio dir=0x1FC008000 exclude=0x3FF7FFF"},
         "17 11 output hal_pi_gpio.pin-11-out",
         "GPIO PIN ROLE (arm64) HAL PINS",
         {"does not fit in 32 bits", "dir=0x1FC008000 sets bits 26 to 31 (0xFC000000)"}},
        {{"--arch", "armhf", "loadrt hal_pi_gpio dir=0x1FC008000 exclude=0x3FF7FFF"},
         "17 11 output hal_pi_gpio.pin-11-out",
         "GPIO PIN ROLE (armhf) HAL PINS",
         {"does not fit in 32 bits"}},
        // Too wide for 64 bits too: all ones on both, so the table names no reading.
        {{"--arch", "arm64", "loadrt hal_pi_gpio dir=18446744073709551616 exclude=0x3FF7FFF"},
         "17 11 output hal_pi_gpio.pin-11-out",
         "GPIO PIN ROLE HAL PINS",
         {"a 64-bit system (arm64) reads 0xFFFFFFFF, a 32-bit one (armhf) 0xFFFFFFFF"}},
        // A negative number that fits in 32 bits reads alike on both.
        {{"--arch", "armhf", "loadrt hal_pi_gpio dir=-4294934527 exclude=0x3FF7FFF"},
         "17 11 output hal_pi_gpio.pin-11-out",
         "GPIO PIN ROLE HAL PINS",
         {}},
    };
    for (const Case& c : cases) {
        // The cases hold what follows the command name, so decode is put in front here.
        std::vector<std::string> args{"decode"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = RunCli(args);
        const std::string trace = Join(args, " ") + "\n" + outcome.out + outcome.err;
        EXPECT_EQ(outcome.status, 0) << trace;
        EXPECT_EQ(RowOf(outcome.out, "GPIO"), c.heading) << trace;
        EXPECT_EQ(RowOf(outcome.out, "17"), c.gpio17Row) << trace;
        for (const std::string& warning : c.warnings) {
            // No prefix is added here, because some entries start in the middle of a message.
            EXPECT_TRUE(Contains(outcome.err, warning)) << trace;
        }
        // The count proves that armhf gives no second warning for 0x1FC008000, where arm64 does.
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(outcome.err.begin(), outcome.err.end(), '\n')),
            c.warnings.size())
            << trace;
    }

    struct Refusal {
        // Unlike the cases above, these lists include decode itself.
        std::vector<std::string> args;
        std::string message;
    };
    // In the last case armhf is taken as the value of --arch, which leaves no load line; in the
    // one before it, --arch comes last and has no value to take.
    const Refusal refusals[] = {
        {{"decode", "--arch", "amd64", wideDir},
         "unknown architecture 'amd64' (use arm64 or armhf)"},
        {{"decode", "--arch", "arm64", "--arch", "armhf", wideDir}, "--arch is given twice"},
        {{"decode", "--arch"}, "--arch needs a value"},
        {{"decode", "--arch", "armhf"}, "decode needs a load line"},
    };
    for (const Refusal& r : refusals) {
        const Outcome outcome = RunCli(r.args);
        EXPECT_EQ(outcome.status, 2) << r.message;
        EXPECT_TRUE(Contains(FirstLine(outcome.err), r.message)) << outcome.err;
    }
}

}  // namespace
}  // namespace pimask::cli
