/*
 * Runs pimask-cli through RunCli, one argument list at a time, and compares the text on standard
 * output, the text on standard error and the exit status. Most cases drive encode, which turns
 * lists of output and input lines into a driver's load line, an empty line and a listing of the
 * pins that line creates; a few drive decode, --help and --version. The larger tests loop over a
 * local table of cases, and no case relies on an earlier one. A plan that encode accepts gives
 * status 0 even when it draws warnings, while a refused one gives status 2 and leaves standard
 * output empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace pimask::cli {
namespace {

// In hal_pi_gpio's masks GPIO n is bit n - 2, so outputs 17 and 18 give dir 32768 + 65536 = 98304.
// In exclude a set bit is a line left out: all 26 bits make 67108863, and taking off the four
// lines in use (bits 15, 16, 20 and 21, together 3244032) leaves 63864831.
TEST(Encode, PrintsTheLoadLineThenThePinsCreated) {
    // The lists mix a bare GPIO number, a header pin and a GPIO name. Header pin 12 carries GPIO
    // 18, so pin12 must not be read as GPIO 12.
    const Outcome outcome = RunCli({"encode", "--out", "17,pin12", "--in", "GPIO22,23"});
    EXPECT_EQ(outcome.out,
              "loadrt hal_pi_gpio dir=98304 exclude=63864831\n"
              "\n"
              "hal_pi_gpio.pin-11-out  GPIO17  pin 11  output\n"
              "hal_pi_gpio.pin-12-out  GPIO18  pin 12  output\n"
              "hal_pi_gpio.pin-15-in   GPIO22  pin 15  input\n"
              "hal_pi_gpio.pin-16-in   GPIO23  pin 16  input\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Encode, WritesTheHalGpioLineWithTwoPinsPerInput) {
    // Both lists are given in descending order, so the ascending load line and listing show that
    // argument order does not reach the output.
    const Outcome outcome =
        RunCli({"encode", "--out", "18,17", "--in", "23,22", "--driver", "hal_gpio"});
    EXPECT_EQ(outcome.out,
              "loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18\n"
              "\n"
              "hal_gpio.GPIO17-out     GPIO17  pin 11  output\n"
              "hal_gpio.GPIO18-out     GPIO18  pin 12  output\n"
              "hal_gpio.GPIO22-in      GPIO22  pin 15  input\n"
              "hal_gpio.GPIO22-in-not  GPIO22  pin 15  input\n"
              "hal_gpio.GPIO23-in      GPIO23  pin 16  input\n"
              "hal_gpio.GPIO23-in-not  GPIO23  pin 16  input\n");
    EXPECT_EQ(outcome.status, 0);
}

// GPIO 0 and 1 (pins 27 and 28) are lines to hal_gpio, named as the machine
// names them; hal_pi_gpio drives 2 to 27 only.
TEST(Encode, TakesGpio0And1ForHalGpioOnly) {
    // pin28 is GPIO 1, which a Pi 4 calls ID_SCL. The listing goes by GPIO number, so this input
    // stands between the outputs on GPIO 0 and 17, although the load line puts inputs= before
    // outputs=.
    const Outcome pi4 = RunCli(
        {"encode", "--driver", "hal_gpio", "--names", "pi4", "--out", "0,17", "--in", "pin28"});
    EXPECT_EQ(pi4.out,
              "loadrt hal_gpio inputs=ID_SCL outputs=ID_SDA,GPIO17\n"
              "\n"
              "hal_gpio.ID_SDA-out     GPIO0   pin 27  output\n"
              "hal_gpio.ID_SCL-in      GPIO1   pin 28  input\n"
              "hal_gpio.ID_SCL-in-not  GPIO1   pin 28  input\n"
              "hal_gpio.GPIO17-out     GPIO17  pin 11  output\n");
    EXPECT_NE(pi4.err.find("GPIO0 (pin 27) is used as an output, but it is ID_SD"),
              std::string::npos)
        << pi4.err;
    EXPECT_EQ(pi4.status, 0);
    const Outcome pi5 = RunCli({"encode", "--driver", "hal_gpio", "--names", "pi5", "--out", "1"});
    EXPECT_EQ(pi5.out.substr(0, pi5.out.find('\n')), "loadrt hal_gpio outputs=GPIO1");
    // The first list spells out its type because the loop deduces its element type from it; nested
    // braces alone give nothing to deduce. That plan is refused because encode without --driver
    // writes for hal_pi_gpio, the second because GPIO 0 is both output and input.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"encode", "--out", "0"},
          {"encode", "--driver", "hal_gpio", "--out", "0", "--in", "GPIO0"}}) {
        const Outcome refused = RunCli(args);
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

TEST(Encode, LoadLinesOfKnownPlans) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The masks of the longest plan: outputs 2, 3, 4, 12, 14, 15 and 18 are bits 0, 1, 2, 10, 12,
    // 13 and 16, which add up to 78855. Inputs 17, 21 and 27 are bits 15, 19 and 25; clearing
    // these and the output bits from 67108863 leaves 32918520.
    const Case cases[] = {
        // Nothing named: every line excluded, as the window's start state.
        {{"encode"}, "loadrt hal_pi_gpio dir=0 exclude=67108863"},
        {{"encode", "--out=17"}, "loadrt hal_pi_gpio dir=32768 exclude=67076095"},
        {{"encode", "--in", "2"}, "loadrt hal_pi_gpio dir=0 exclude=67108862"},
        {{"encode", "--out", "27"}, "loadrt hal_pi_gpio dir=33554432 exclude=33554431"},
        // The driver manual's example plan, both ways of writing the masks.
        {{"encode", "--out", "2,3,4,12,14,15,18", "--in", "17,21,27"},
         "loadrt hal_pi_gpio dir=78855 exclude=32918520"},
        {{"encode", "--out", "2,3,4,12,14,15,18", "--in", "17,21,27", "--hex"},
         "loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8"},
        {{"encode", "--hex"}, "loadrt hal_pi_gpio dir=0x0 exclude=0x3FFFFFF"},
        {{"encode", "--driver", "hal_gpio", "--out", "17"}, "loadrt hal_gpio outputs=GPIO17"},
        {{"encode", "--driver", "hal_gpio", "--in", "pin11"}, "loadrt hal_gpio inputs=GPIO17"},
        {{"encode", "--driver", "hal_gpio"}, "loadrt hal_gpio"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.args);
        // args.back() needs a non-empty list, which holds because each row names at least the
        // command.
        EXPECT_EQ(FirstLine(outcome.out), c.line) << c.args.back();
    }
}

TEST(Encode, WarnsAboutRiskyLinesInUseOnly) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> warnings;  // each on its own stderr line
    };
    const Case cases[] = {
        {{"encode", "--out", "17", "--in", "22"}, {}},
        {{"encode", "--out", "2", "--in", "pin5"},
         {"GPIO2 (pin 3) is used as an output, but it is I2C1 SDA, with a fixed pull-up",
          "GPIO3 (pin 5) is used as an input, but it is I2C1 SCL"}},
        {{"encode", "--in", "7,8,9,10,11"},
         {"GPIO7 (pin 26) is used as an input, but it is SPI0 CE1, which SPI-attached",
          "GPIO8 (pin 24)", "GPIO9 (pin 21)", "GPIO10 (pin 19)", "GPIO11 (pin 23)"}},
        {{"encode", "--out", "14,15", "--driver", "hal_gpio"},
         {"GPIO14 (pin 8) is used as an output, but it is UART TXD, the serial console when it is "
          "enabled",
          "GPIO15 (pin 10)",
          // written for no known machine: the lines a Pi 4 names otherwise
          "GPIO14 is named TXD1 on a Pi 4, where hal_gpio cannot find GPIO14 (use --names pi4 "
          "for a Pi 4)",
          "GPIO15 is named RXD1 on a Pi 4"}},
        // Unused lines are no risk, whatever their function.
        {{"encode", "--out", "4,6,12,13"}, {}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.args);
        EXPECT_EQ(outcome.status, 0);
        // The table may give just the start of a warning, so finding them all is not enough.
        // Counting the newlines as well makes a warning that no row expects fail the test.
        std::size_t lines = 0;
        for (const std::string& warning : c.warnings) {
            EXPECT_TRUE(Contains(outcome.err, "pimask-cli: warning: " + warning)) << outcome.err;
            ++lines;
        }
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(outcome.err.begin(), outcome.err.end(), '\n')),
            lines)
            << outcome.err;
    }
}

// Every error: one message on stderr, nothing on stdout, status 2.
TEST(Encode, RefusesBadArgumentsWithOneMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"encode", "--out", "17", "--in", "pin11"},
         "GPIO17 (pin 11) is given two roles: output and input"},
        {{"encode", "--out", "28"}, "GPIO 28 is not a line of the header"},
        {{"encode", "--in", "pin2"}, "header pin 2 carries none of GPIO 2 to 27"},
        {{"encode", "--out", "17;18"}, "'17;18' is neither a GPIO number"},
        {{"encode", "--outputs", "17"}, "unknown option '--outputs'"},
        {{"encode", "-o", "17"}, "unknown option '-o'"},
        {{"encode", "17"}, "unexpected argument '17'"},
        {{"encode", "--out"}, "--out needs a value"},
        {{"encode", "--out", "17", "--out", "18"}, "--out is given twice"},
        {{"encode", "--hex", "--hex"}, "--hex is given twice"},
        {{"encode", "--hex=1"}, "unknown option '--hex=1'"},
        {{"encode", "--driver", "hal_parport"}, "unknown driver 'hal_parport'"},
        {{"encode", "--hex", "--driver", "hal_gpio"}, "--hex is for hal_pi_gpio's masks"},
        {{}, "no command given"},
        {{"encodes"}, "unknown command 'encodes'"},
        {{"--verbose"}, "unknown option '--verbose'"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.args);
        // Failures are labelled with the message, not with args.back() as above, because one row
        // has an empty argument list.
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_TRUE(FirstLine(outcome.err).starts_with("pimask-cli: error: ")) << outcome.err;
        // The message is looked for in the first line only, since a hint about --help can follow
        // it on a second one.
        EXPECT_TRUE(Contains(FirstLine(outcome.err), c.message)) << outcome.err;
        EXPECT_FALSE(Contains(outcome.err, "warning")) << outcome.err;
    }
}

// The pointer to --help is for a wrong command line; data the command cannot
// use (a load line, a GPIO) gets its message alone.
TEST(Cli, PointsToHelpOnlyForCommandLineMistakes) {
    struct Case {
        std::vector<std::string> args;
        bool hint;
    };
    // GPIO 28 after --out is well-formed as a command line and fails only as data, so it gets no
    // hint, unlike --hex with hal_gpio, where the options themselves do not go together.
    const Case cases[] = {
        {{"encode", "--outputs", "17"}, true},
        {{"encode", "--hex", "--driver", "hal_gpio"}, true},
        {{"decode"}, true},
        {{"encodes"}, true},
        {{"encode", "--out", "28"}, false},
        {{"decode", "loadrt hal_pi_gpio dir=08"}, false},
        {{"decode", "net a b"}, false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.args);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_EQ(Contains(outcome.err, "Try 'pimask-cli --help'"), c.hint) << outcome.err;
        // The exact count keeps the hint on a line of its own and the error on a single line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), c.hint ? 2 : 1)
            << outcome.err;
    }
}

// A mask that fails only because its leading 0 makes it octal says so.
TEST(Decode, ExplainsAnOctalMaskWithDigitsPastSeven) {
    // strtoul in automatic base takes the 0 of 08 as the octal prefix and stops at the 8, which is
    // why the driver sees trailing garbage.
    EXPECT_EQ(RunCli({"decode", "loadrt hal_pi_gpio dir=08 exclude=0"}).err,
              "pimask-cli: error: dir=08 - trailing garbage (hal_pi_gpio refuses to load); a "
              "leading 0 makes the driver's strtoul read it as octal, where 8 and 9 are no "
              "digits\n");
    // These two masks also end in garbage, but one is read as hexadecimal up to the g and the
    // other as decimal up to the a, so the octal explanation would mislead.
    EXPECT_FALSE(
        Contains(RunCli({"decode", "loadrt hal_pi_gpio dir=0x12g exclude=0"}).err, "octal"));
    EXPECT_FALSE(
        Contains(RunCli({"decode", "loadrt hal_pi_gpio dir=12abc exclude=0"}).err, "octal"));
}

TEST(Encode, HelpAndVersionGoToStdout) {
    const Outcome help = RunCli({"encode", "--help"});
    EXPECT_TRUE(help.out.starts_with("Usage: pimask-cli encode")) << help.out;
    EXPECT_EQ(help.status, 0);
    const Outcome version = RunCli({"--version"});
    // PIMASK_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out, "pimask-cli " PIMASK_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

}  // namespace
}  // namespace pimask::cli
