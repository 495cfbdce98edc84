// pimask-cli check on small configurations, one per finding.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/cli/cli_run.h"
#include "tests/support/temp_files.h"

namespace pimask::cli {
namespace {

using test::TempFiles;

// One output (GPIO17, pin 11) and one input (GPIO22, pin 15), both used, and
// both functions added: nothing to report.
constexpr const char* kGoodHal =
    "loadrt threads name1=servo-thread period1=1000000\n"
    "loadrt hal_pi_gpio dir=32768 exclude=66027519\n"
    "addf hal_pi_gpio.read servo-thread\n"
    "addf hal_pi_gpio.write servo-thread\n"
    "net step hal_pi_gpio.pin-11-out\n"
    "net limit <= hal_pi_gpio.pin-15-in\n";

// Runs check on a single file of this content, named test.hal. The line names are fixed to those
// of pi5, so the expected texts do not depend on the machine the tests run on. Tests that need
// SDA1 to be the name of a line call RunCli themselves with pi4.
Outcome Check(const TempFiles& files, const std::string& hal) {
    return RunCli({"check", "--names", "pi5", files.Write("test.hal", hal)});
}

// Goes the whole way through an ini file and compares the output in full, so that any further
// finding fails the test. HALFILE gives io.hal without a folder, and it is found beside
// machine.ini. The setp in HALCMD names something that is neither a line's pin nor one of the two
// functions, and check must let it pass without a word.
TEST(Check, PassesAConfigurationThatUsesExactlyItsPins) {
    TempFiles files;
    files.Write("io.hal", kGoodHal);
    // panel.tcl is named here but not written to the folder: a Tcl file is skipped with a note
    // whether or not it is there. A missing file given on the command line ends with status 2
    // instead.
    const std::string ini = files.Write("machine.ini",
                                        "[HAL]\n"
                                        "HALFILE = io.hal\n"
                                        "HALCMD = setp hal_pi_gpio.read.tmax 0\n"
                                        "POSTGUI_HALFILE = panel.tcl\n");
    const Outcome outcome = RunCli({"check", ini});
    // POSTGUI_HALFILE is the fourth line of the ini file, after [HAL], HALFILE and HALCMD, so the
    // note points there and not into the skipped file. A note leaves the status at 0.
    EXPECT_EQ(outcome.out, ini + ":4: note: " + files.Path("panel.tcl") +
                               " skipped: a Tcl HAL file, which haltcl runs\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

// One row of the table below: a configuration, the finding it must bring and the exit status. An
// error goes with status 1; a row that expects only a warning or a note has 0.
struct FindingCase {
    // Becomes the last part of the test's name. GoogleTest wants it unique within the table and
    // made of letters, digits and underscores, so a new row needs a new name of that form.
    const char* name;
    std::string hal;
    // Starts with the line number, or with a space where the finding is about the file as a whole,
    // as in NeitherDriver. It may stop early: in TwoLoadLines the place of the first load line
    // would follow, in a folder the table cannot know.
    std::string finding;  // after "PATH:"
    int status;
};

// GoogleTest finds this overload through the type's namespace, so it must stay in the same one as
// FindingCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const FindingCase& c, std::ostream* out) {
    *out << c.name;
}

// Has no state of its own: it only ties the row's type to the test, which then runs once for each
// row.
class CheckFinding : public testing::TestWithParam<FindingCase> {};

// Looks for the finding inside the output instead of comparing all of it, since a configuration
// may bring others besides. ExcludedLineWhoseDirBitIsClear, for example, tests one error among
// whatever else check has to say. The whole output is shown when the finding is absent, so that a
// changed wording can be read off.
TEST_P(CheckFinding, IsReportedAtItsLine) {
    TempFiles files;
    const Outcome outcome = Check(files, GetParam().hal);
    EXPECT_TRUE(Contains(outcome.out, files.Path("test.hal") + ":" + GetParam().finding))
        << outcome.out;
    // In a row that expects a warning, this also shows that no error came with it, since that
    // would make the status 1.
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

// Bit n of dir and exclude stands for GPIO n + 2. A set dir bit makes an output, a set exclude bit
// leaves the line free. GPIO17 is bit 15, or 32768; all 26 bits are 67108863, so excluding
// everything but GPIO17 and GPIO22 (bit 20, 1048576) gives 66027519. To add GPIO27 (bit 25,
// 33554432) as an output, dir becomes 33587200 and exclude 32473087. From dir=-1 exclude=-1 the
// correction keeps dir bits of claimed lines only: 33554432, with exclude=33554431. A line written
// in hexadecimal is corrected in hexadecimal: dir=0x8000 becomes 0x18000 for bit 16.
INSTANTIATE_TEST_SUITE_P(
    Findings, CheckFinding,
    testing::Values(
        FindingCase{"ExcludedLine", std::string(kGoodHal) + "net dir hal_pi_gpio.pin-13-out\n",
                    "7: error: Pin 'hal_pi_gpio.pin-13-out' does not exist: GPIO27 (pin 13) is "
                    "excluded; as an output, set dir bit 25 and clear exclude bit 25: loadrt "
                    "hal_pi_gpio dir=33587200 exclude=32473087",
                    1},
        // Only the bits that must change: an excluded line's dir bit may be right.
        FindingCase{"ExcludedLineWhoseDirBitIsClear",
                    std::string(kGoodHal) + "net home hal_pi_gpio.pin-13-in\n",
                    "7: error: Pin 'hal_pi_gpio.pin-13-in' does not exist: GPIO27 (pin 13) is "
                    "excluded; as an input, clear exclude bit 25: loadrt hal_pi_gpio dir=32768 "
                    "exclude=32473087",
                    1},
        FindingCase{"ExcludedLineWhoseDirBitIsSet",
                    "loadrt hal_pi_gpio dir=-1 exclude=-1\nnet a hal_pi_gpio.pin-13-out\n",
                    "2: error: Pin 'hal_pi_gpio.pin-13-out' does not exist: GPIO27 (pin 13) is "
                    "excluded; as an output, clear exclude bit 25: loadrt hal_pi_gpio "
                    "dir=33554432 exclude=33554431",
                    1},
        FindingCase{"ExcludedLineWhoseDirBitIsWrong",
                    "loadrt hal_pi_gpio dir=-1 exclude=-1\nnet a hal_pi_gpio.pin-13-in\n",
                    "2: error: Pin 'hal_pi_gpio.pin-13-in' does not exist: GPIO27 (pin 13) is "
                    "excluded; as an input, clear dir bit 25 and exclude bit 25: loadrt "
                    "hal_pi_gpio dir=0 exclude=33554431",
                    1},
        // Only where no other use wants the line as it is (else: the conflict).
        FindingCase{"WrongKind",
                    "loadrt hal_pi_gpio dir=32768 exclude=67076095\n"
                    "addf hal_pi_gpio.write t\nnet home hal_pi_gpio.pin-11-in\n",
                    "3: error: Pin 'hal_pi_gpio.pin-11-in' does not exist: GPIO17 (pin 11) is an "
                    "output; as an input, clear dir bit 15: loadrt hal_pi_gpio dir=0 "
                    "exclude=67076095",
                    1},
        FindingCase{"HeaderPinWithoutGpio",
                    std::string(kGoodHal) + "linkps hal_pi_gpio.pin-01-out x\n",
                    "7: error: pin 'hal_pi_gpio.pin-01-out' not found: header pin 1 carries none "
                    "of GPIO 2 to 27",
                    1},
        FindingCase{"QuotedPinName", std::string(kGoodHal) + "net s \"hal_pi_gpio.pin-15-in\"\n",
                    "7: error: Pin '\"hal_pi_gpio.pin-15-in\"' does not exist: halcmd keeps "
                    "quotes as part of a name; write it without them",
                    1},
        FindingCase{"OneDigitPinNumber", std::string(kGoodHal) + "net s hal_pi_gpio.pin-7-out\n",
                    "7: error: Pin 'hal_pi_gpio.pin-7-out' does not exist: hal_pi_gpio's line "
                    "pins are hal_pi_gpio.pin-NN-out and -in, NN being the header pin with two "
                    "digits",
                    1},
        FindingCase{"HexLineGetsAHexFix",
                    "loadrt hal_pi_gpio dir=0x8000 exclude=0x3FF7FFF\n"
                    "addf hal_pi_gpio.write t\nnet a hal_pi_gpio.pin-11-out\n"
                    "net b hal_pi_gpio.pin-12-out\n",
                    "4: error: Pin 'hal_pi_gpio.pin-12-out' does not exist: GPIO18 (pin 12) is "
                    "excluded; as an output, set dir bit 16 and clear exclude bit 16: loadrt "
                    "hal_pi_gpio dir=0x18000 exclude=0x3FE7FFF",
                    1},
        FindingCase{"ReadNeverAdded",
                    "loadrt hal_pi_gpio dir=32768 exclude=66027519\n"
                    "addf hal_pi_gpio.write t\nnet a hal_pi_gpio.pin-11-out\n"
                    "net b hal_pi_gpio.pin-15-in\n",
                    "1: error: hal_pi_gpio.read is never added to a thread, so the inputs' pins "
                    "never change: add 'addf hal_pi_gpio.read servo-thread' (or base-thread)",
                    1},
        FindingCase{"WriteNeverAdded",
                    "loadrt hal_pi_gpio dir=32768 exclude=67076095\nnet a hal_pi_gpio.pin-11-out\n",
                    "1: error: hal_pi_gpio.write is never added to a thread", 1},
        FindingCase{"TwoLoadLines", std::string(kGoodHal) + "loadrt hal_pi_gpio dir=0 exclude=0\n",
                    "7: error: hal_pi_gpio: already exists: the driver is loaded at ", 1},
        FindingCase{"ClaimedButUnused",
                    "loadrt hal_pi_gpio dir=32768 exclude=66027519\n"
                    "addf hal_pi_gpio.read t\naddf hal_pi_gpio.write t\n"
                    "net a hal_pi_gpio.pin-11-out\n",
                    "1: warning: GPIO22 (pin 15) is claimed as an input, but no net or setp uses "
                    "hal_pi_gpio.pin-15-in: to leave the line free, set exclude bit 20",
                    0},
        FindingCase{"DecodeWarningAtTheLoadLine",
                    "loadrt hal_pi_gpio dir=0100000 exclude=0377677777\n"
                    "addf hal_pi_gpio.write t\nnet a hal_pi_gpio.pin-11-out\n",
                    "1: warning: dir=0100000 has a leading 0: hal_pi_gpio reads it as octal, "
                    "32768 (0x8000)",
                    0},
        FindingCase{"DriverRefusesTheLine",
                    "loadrt hal_pi_gpio dir=12abc exclude=0\nnet a hal_pi_gpio.pin-11-out\n",
                    "1: error: dir=12abc - trailing garbage (hal_pi_gpio refuses to load)", 1},
        FindingCase{"SetpOnAnInput", std::string(kGoodHal) + "setp hal_pi_gpio.pin-15-in 1\n",
                    "7: error: pin 'hal_pi_gpio.pin-15-in' is not writable: the driver writes "
                    "it, as GPIO22 (pin 15) is an input",
                    1},
        FindingCase{"SetsOnAPin", std::string(kGoodHal) + "sets hal_pi_gpio.pin-11-out 1\n",
                    "7: error: signal 'hal_pi_gpio.pin-11-out' not found: sets takes a signal; "
                    "a pin takes setp",
                    1},
        FindingCase{"UnknownFunction", std::string(kGoodHal) + "addf hal_pi_gpio.update t\n",
                    "7: error: function 'hal_pi_gpio.update' not found: hal_pi_gpio's functions "
                    "are hal_pi_gpio.read and hal_pi_gpio.write",
                    1},
        FindingCase{"SignalNamedLikeAPin", std::string(kGoodHal) + "net hal_pi_gpio.pin-11-out x\n",
                    "7: error: Signal name 'hal_pi_gpio.pin-11-out' must not be the same as a "
                    "pin.  Did you omit the signal name?",
                    1},
        FindingCase{"DriverNotLoaded", "net a hal_pi_gpio.pin-11-out\n",
                    "1: error: Pin 'hal_pi_gpio.pin-11-out' does not exist: no 'loadrt "
                    "hal_pi_gpio' line loads the driver",
                    1},
        FindingCase{"UnresolvedElsewhereIsAWarning",
                    std::string(kGoodHal) + "setp stepgen.0.scale [JOINT_0]SCALE\n",
                    "7: warning: Ini variable '[JOINT_0]SCALE' not found.", 0},
        FindingCase{"UnresolvedInAGpioLineIsAnError",
                    std::string(kGoodHal) + "net x hal_pi_gpio.pin-$(PIN)-out\n",
                    "7: error: Environment variable 'PIN' not found.", 1},
        FindingCase{"DosLineEnding",
                    "loadrt hal_pi_gpio dir=32768 exclude=67076095\r\n"
                    "addf hal_pi_gpio.write t\r\nnet a hal_pi_gpio.pin-11-out\r\n",
                    "1: warning: File contains DOS-style line endings.", 0},
        FindingCase{"ContinuedLoadLine",
                    "loadrt hal_pi_gpio \\\n dir=32768 exclude=67076095\n"
                    "addf hal_pi_gpio.write t\nnet a hal_pi_gpio.pin-13-out\n",
                    "4: error: Pin 'hal_pi_gpio.pin-13-out' does not exist: GPIO27 (pin 13) is "
                    "excluded",
                    1},
        FindingCase{"HalGpioLineOfAnotherName",
                    "loadrt hal_gpio outputs=GPIO17\naddf hal_gpio.write t\n"
                    "net a hal_gpio.GPIO18-out\n",
                    "3: error: Pin 'hal_gpio.GPIO18-out' does not exist: GPIO18 (pin 12) is in "
                    "neither inputs= nor outputs=; as an output, add GPIO18 to outputs=: loadrt "
                    "hal_gpio outputs=GPIO17,GPIO18",
                    1},
        // GPIO 0 and 1 are lines to hal_gpio: the fix names the list.
        FindingCase{"HalGpioIdLineNotListed",
                    "loadrt hal_gpio outputs=GPIO17\naddf hal_gpio.write t\n"
                    "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO0-out\n",
                    "4: error: Pin 'hal_gpio.GPIO0-out' does not exist: GPIO0 (pin 27) is in "
                    "neither inputs= nor outputs=; as an output, add GPIO0 to outputs=",
                    1},
        FindingCase{"HalGpioIdLineOfTheOtherRole",
                    "loadrt hal_gpio inputs=GPIO1\naddf hal_gpio.read t\n"
                    "net a hal_gpio.GPIO1-in\nnet b hal_gpio.GPIO1-out\n",
                    "4: error: Pin 'hal_gpio.GPIO1-out' does not exist: GPIO1 (pin 28) is an "
                    "input; as an output, move GPIO1 to outputs=",
                    1},
        // A Pi 5 has no line SDA1: adding it to the load line would not help.
        FindingCase{"HalGpioPinOfANameTheMachineLacks",
                    "loadrt hal_gpio outputs=GPIO17\naddf hal_gpio.write t\n"
                    "net a hal_gpio.GPIO17-out\nnet b hal_gpio.SDA1-out\n",
                    "4: error: Pin 'hal_gpio.SDA1-out' does not exist: this machine calls GPIO2 "
                    "(pin 3) GPIO2, and no line SDA1, so hal_gpio makes no pins of that name",
                    1},
        FindingCase{"HalGpioInputAsOutput",
                    "loadrt hal_gpio inputs=GPIO17 invert=GPIO17\naddf hal_gpio.read t\n"
                    "net a hal_gpio.GPIO17-out\n",
                    "3: error: Pin 'hal_gpio.GPIO17-out' does not exist: GPIO17 (pin 11) is an "
                    "input; as an output, move GPIO17 to outputs=: loadrt hal_gpio "
                    "outputs=GPIO17 invert=GPIO17",
                    1},
        FindingCase{"HalGpioNameTheMachineLacks",
                    "loadrt hal_gpio outputs=SDA1\naddf hal_gpio.write t\n"
                    "net a hal_gpio.SDA1-out\n",
                    "3: error: Pin 'hal_gpio.SDA1-out' does not exist: this machine calls GPIO2 "
                    "(pin 3) GPIO2, and no line SDA1, so hal_gpio makes no pins of that name",
                    1},
        FindingCase{"UsedBeforeTheLoadLine",
                    "net a hal_pi_gpio.pin-11-out\n"
                    "loadrt hal_pi_gpio dir=32768 exclude=67076095\naddf hal_pi_gpio.write t\n",
                    "1: error: Pin 'hal_pi_gpio.pin-11-out' does not exist: the driver is loaded "
                    "only later, at ",
                    1},
        FindingCase{"TooFewArguments", std::string(kGoodHal) + "linkps hal_pi_gpio.pin-11-out\n",
                    "7: error: linkps requires 2 arguments, 1 given", 1},
        FindingCase{"UnknownCommandElsewhere", std::string(kGoodHal) + "nett a b\n",
                    "7: warning: Unknown command 'nett'", 0},
        FindingCase{"ControlCharactersShownEscaped",
                    std::string(kGoodHal) + "net x hal_pi_gpio.pin-11-\x1b"
                                            "out\n",
                    "7: error: Pin 'hal_pi_gpio.pin-11-\\eout' does not exist", 1},
        // hal_gpio exports hal_gpio.reset when reset= names a line of inputs= or
        // outputs= (hal_gpio.c: the flags are looked up for those lines only),
        // and only outputs are reset.
        // Without hal_gpio.reset, write still sets the outputs of reset= from
        // their pins: LinuxCNC runs the machine (a stepgen that times its own
        // pulses steps). Only an output no net drives never changes.
        FindingCase{"ResetNeverAdded",
                    "loadrt hal_gpio outputs=GPIO17 reset=GPIO17\naddf hal_gpio.write t\n"
                    "net a hal_gpio.GPIO17-out\n",
                    "1: warning: hal_gpio.reset is never added to a thread, so reset= has no "
                    "effect: its outputs change only as hal_gpio.write writes their pins (a step "
                    "generator that times its own pulses needs no reset); to reset them after "
                    "each write, add 'addf hal_gpio.reset servo-thread' (or base-thread) after "
                    "hal_gpio.write, in the same thread",
                    0},
        FindingCase{"ResetNeverAddedToAnOutputNoNetDrives",
                    "loadrt hal_gpio outputs=GPIO17,GPIO18 reset=GPIO18,GPIO17\n"
                    "addf hal_gpio.write t\nnet a hal_gpio.GPIO17-out\n"
                    "setp hal_gpio.GPIO18-out 1\n",
                    "1: error: hal_gpio.reset is never added to a thread, and no net drives "
                    "GPIO18 of reset=, so that output never changes: add 'addf hal_gpio.reset "
                    "servo-thread' (or base-thread) after hal_gpio.write, in the same thread",
                    1},
        FindingCase{"ResetOfALineNotListed",
                    "loadrt hal_gpio outputs=GPIO17 reset=GPIO18\naddf hal_gpio.write t\n"
                    "addf hal_gpio.reset t\nnet a hal_gpio.GPIO17-out\n",
                    "3: error: function 'hal_gpio.reset' not found: hal_gpio's functions are "
                    "hal_gpio.read, hal_gpio.write and, with a reset= that names a line of "
                    "inputs= or outputs=, hal_gpio.reset",
                    1},
        // A modifier compares names with inputs= and outputs= as written;
        // both builds load and ignore any other name, a line's or not.
        FindingCase{"ModifierNamingNoListedLine",
                    "loadrt hal_gpio outputs=GPIO17 invert=BOGUS,GPIO18\naddf hal_gpio.write t\n"
                    "net a hal_gpio.GPIO17-out\n",
                    "1: warning: invert=: 'BOGUS' is in neither inputs= nor outputs=, so hal_gpio "
                    "(built with libgpiod 1 or 2) loads and ignores it",
                    0},
        FindingCase{"ResetNamingNoLine",
                    "loadrt hal_gpio outputs=GPIO17 reset=BOGUS\naddf hal_gpio.write t\n"
                    "setp hal_gpio.reset_ns 1000\nnet a hal_gpio.GPIO17-out\n",
                    "3: error: parameter or pin 'hal_gpio.reset_ns' not found: hal_gpio makes "
                    "hal_gpio.reset_ns only with a reset= that names a line of inputs= or outputs= "
                    "as they write it",
                    1},
        FindingCase{"ResetOfAnInputOnly",
                    "loadrt hal_gpio inputs=GPIO22,GPIO23 reset=GPIO22\naddf hal_gpio.read t\n"
                    "net a hal_gpio.GPIO22-in\n",
                    "1: warning: GPIO23 (pin 16) is claimed as an input", 0},
        FindingCase{"NetWithoutAPinElsewhere", std::string(kGoodHal) + "net spare\n",
                    "7: error: 'net' requires at least one pin, none given", 1},
        FindingCase{"InvisibleCharactersShownEscaped",
                    std::string(kGoodHal) + "net x hal_pi_gpio.pin-11-\u200bout\xe2\x80\xae\n",
                    "7: error: Pin 'hal_pi_gpio.pin-11-\\u200bout\\u202e' does not exist: the "
                    "name holds characters that are not ASCII (U+200B, U+202E)",
                    1},
        FindingCase{"NeitherDriver",
                    "loadrt hal_parport cfg=\"0 out\"\nnet a parport.0.pin-01-out\n",
                    " note: loads neither hal_pi_gpio nor hal_gpio: nothing to check", 0}),
    [](const testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

// halcmd fails every use of a driver whose load line it refused. check
// reports the load line and the uses that no load line could make work, so
// that one round fixes them all, but not what a corrected line would create.
// hal_gpio is not built for the PC the tests run on; its rules are
// hal_gpio.c's (its parameters, its pins hal_gpio.NAME-out and -in).
TEST(Check, AfterARefusedLoadLineReportsWhatNoLoadLineMakesWork) {
    TempFiles files;
    const std::string hal = files.Write("old.hal",
                                        "loadrt hal_gpio dir=32768 exclude=66027519\n"
                                        "addf hal_gpio.write t\naddf hal_gpio.update t\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.pin-22-out\n"
                                        "setp hal_gpio.GPIO18-out 1\n");
    const Outcome outcome = RunCli({"check", "--names", "pi5", hal});
    EXPECT_EQ(outcome.out,
              hal +
                  ":1: error: hal_gpio has no parameter 'dir' (it takes inputs, outputs, "
                  "invert, reset, opendrain, opensource, biasdisable, pulldown, pullup)\n" +
                  hal +
                  ":3: error: function 'hal_gpio.update' not found: hal_gpio's functions "
                  "are hal_gpio.read, hal_gpio.write and, with a reset= that names a line "
                  "of inputs= or outputs=, hal_gpio.reset\n" +
                  hal +
                  ":5: error: Pin 'hal_gpio.pin-22-out' does not exist: no header line "
                  "is named pin-22\n");
    EXPECT_EQ(outcome.status, 1);
}

// A line that another use wants otherwise gets no corrected load line, which
// would break that use: the conflict is reported in fit's words instead.
TEST(Check, GivesNoLineThatBreaksAnotherUseOfTheSameLine) {
    // A conflict names two places, so the expected text comes in two parts, with the path of the
    // file between them.
    struct Case {
        std::string hal;
        std::string finding;  // after "PATH:", the other use's place after PATH
        std::string otherUse;
    };
    const Case cases[] = {
        {"loadrt hal_pi_gpio dir=0 exclude=0\nnet a hal_pi_gpio.pin-11-out\n"
         "net b hal_pi_gpio.pin-11-in\naddf hal_pi_gpio.read t\naddf hal_pi_gpio.write t\n",
         "2: error: Pin 'hal_pi_gpio.pin-11-out' does not exist: hal_pi_gpio.pin-11-out uses "
         "GPIO17 (pin 11) as an output, but ",
         ":3 uses it as an input\n"},
        {"loadrt hal_gpio outputs=GPIO18\naddf hal_gpio.write t\nnet a hal_gpio.GPIO18-out\n"
         "net b hal_gpio.GPIO2-out\nnet c hal_gpio.SDA1-out\n",
         "4: error: Pin 'hal_gpio.GPIO2-out' does not exist: hal_gpio.GPIO2-out names GPIO2 "
         "(pin 3) GPIO2, but ",
         ":5 names it SDA1\n"},
    };
    for (const Case& c : cases) {
        TempFiles files;
        const std::string hal = files.Write("test.hal", c.hal);
        // pi4 and not pi5, because SDA1 has to be a name the machine knows. On pi5 that pin would
        // be reported for its unknown name, as HalGpioPinOfANameTheMachineLacks shows, and there
        // would be no conflict between two valid names.
        const Outcome outcome = RunCli({"check", "--names", "pi4", hal});
        std::string finding = hal + ":" + c.finding;
        // The same path a second time, now for the other use: "PATH:2: error: ... but PATH:3 uses
        // it as an input".
        finding += hal + c.otherUse;
        EXPECT_TRUE(Contains(outcome.out, finding)) << outcome.out;
        // A corrected load line is introduced by ": loadrt " in the messages, as in the rows of
        // the table above. Its absence from the whole output shows that neither of the two uses
        // was given one.
        EXPECT_FALSE(Contains(outcome.out, ": loadrt ")) << outcome.out;
        EXPECT_EQ(outcome.status, 1) << outcome.out;
    }
}

// On a machine that has the name, the fix adds the line as the pin names it.
TEST(Check, HalGpioFixKeepsThePinsName) {
    TempFiles files;
    const std::string hal = files.Write("pi4.hal",
                                        "loadrt hal_gpio outputs=GPIO17\naddf hal_gpio.write t\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.SDA1-out\n");
    const Outcome pi4 = RunCli({"check", "--names", "pi4", hal});
    // The added name is not put at the end of the list: SDA1 comes before GPIO17, as GPIO2 does
    // before GPIO17. The message still gives the GPIO and header pin beside the name, so that the
    // reader can find the line on the board.
    EXPECT_TRUE(Contains(pi4.out,
                         "4: error: Pin 'hal_gpio.SDA1-out' does not exist: GPIO2 (pin 3) is in "
                         "neither inputs= nor outputs=; as an output, add SDA1 to outputs=: "
                         "loadrt hal_gpio outputs=SDA1,GPIO17"))
        << pi4.out;
}

// One file, read with two tables of names. What is right on pi4 fails on pi5, where no line is
// called SDA1, so the outcome must come from the table given and not from a fixed list of names in
// check.
TEST(Check, HalGpioTakesTheNamesOfTheMachine) {
    TempFiles files;
    const std::string hal = files.Write("pi4.hal",
                                        "loadrt hal_gpio inputs=SDA1 outputs=GPIO17\n"
                                        "addf hal_gpio.read t\naddf hal_gpio.write t\n"
                                        "net a hal_gpio.SDA1-in\nnet b hal_gpio.GPIO17-out\n");
    const Outcome pi4 = RunCli({"check", "--names", "pi4", hal});
    EXPECT_EQ(pi4.status, 0) << pi4.out;
    // Status 0 would allow warnings, so the output is searched as well, and shown when either
    // check fails.
    EXPECT_FALSE(Contains(pi4.out, "error")) << pi4.out;
    const Outcome pi5 = RunCli({"check", "--names", "pi5", hal});
    EXPECT_TRUE(Contains(pi5.out,
                         "1: warning: inputs=: no GPIO line is named 'SDA1' on this "
                         "machine"))
        << pi5.out;
    EXPECT_TRUE(Contains(pi5.out, "4: error: Pin 'hal_gpio.SDA1-in' does not exist")) << pi5.out;
}

TEST(Check, TwoPassConfigurationsLoadDriversFirst) {
    TempFiles files;
    files.Write("io.hal",
                "net a hal_pi_gpio.pin-11-out\n"
                "loadrt hal_pi_gpio dir=32768 exclude=67076095\naddf hal_pi_gpio.write t\n");
    // TWOPASS belongs to the ini file, so this needs one: a HAL file given by itself is read in
    // the order of its lines.
    const std::string ini = files.Write("m.ini", "[HAL]\nTWOPASS = on\nHALFILE = io.hal\n");
    const Outcome outcome = RunCli({"check", ini});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 0);
}

// With --ini the ini file only supplies the values, and the HAL file named after it is what is
// checked. m.ini has no [HAL] section and needs none here.
TEST(Check, ReadsSubstitutionsFromTheIniGiven) {
    TempFiles files;
    const std::string ini = files.Write("m.ini", "[GPIO]\nSTEP = pin-11-out\n");
    // [GPIO](STEP) becomes pin-11-out, so the net's pin reads hal_pi_gpio.pin-11-out, the one
    // output the load line creates. Were the value not found, the line would bring an error, as a
    // GPIO line with an unresolved variable does in the table above; the empty output shows it
    // was.
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_pi_gpio dir=32768 exclude=67076095\n"
                                        "addf hal_pi_gpio.write t\n"
                                        "net step hal_pi_gpio.[GPIO](STEP)\n");
    const Outcome outcome = RunCli({"check", "--ini", ini, hal});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 0);
}

// The configuration is spread over four places: load.hal, more.hal which it sources, a HALCMD in
// the ini file and post.hal. All must be read as one. Without more.hal, hal_pi_gpio.write would be
// reported as never added to a thread; without the HALCMD, GPIO17 would be claimed but unused.
TEST(Check, FollowsSourceAndIniFilesInLinuxCncsOrder) {
    TempFiles files;
    files.Write("load.hal", "loadrt hal_pi_gpio dir=32768 exclude=67076095\nsource more.hal\n");
    files.Write("more.hal", "addf hal_pi_gpio.write t\n");
    files.Write("post.hal", "net late hal_pi_gpio.pin-12-out\n");
    const std::string ini = files.Write("m.ini",
                                        "[HAL]\nHALFILE = load.hal\nPOSTGUI_HALFILE = post.hal\n"
                                        "HALCMD = net a hal_pi_gpio.pin-11-out\n");
    // The one mistake is in post.hal, and the finding has to bear that file's path and its own
    // line number. GPIO18 is bit 16, or 65536: dir goes from 32768 to 98304 and exclude from
    // 67076095 to 67010559. As the output is compared in full, the three other places must bring
    // no finding.
    const Outcome outcome = RunCli({"check", ini});
    EXPECT_EQ(outcome.out, files.Path("post.hal") +
                               ":1: error: Pin 'hal_pi_gpio.pin-12-out' does not exist: GPIO18 "
                               "(pin 12) is excluded; as an output, set dir bit 16 and clear "
                               "exclude bit 16: loadrt hal_pi_gpio dir=98304 exclude=67010559\n");
    EXPECT_EQ(outcome.status, 1);
}

// After "--" every word is a FILE, also one that starts with '-'.
TEST(Check, DoubleDashEndsTheOptions) {
    // The counterpart first: without "--", a word that starts with '-' is taken for an option,
    // even where it ends in .hal.
    EXPECT_TRUE(Contains(RunCli({"check", "-m.hal"}).err, "unknown option '-m.hal'"));
    for (const std::string command : {"check", "fit"}) {
        // Neither file is created, so the message about reading is the proof that the word was
        // taken for a file. "--help" is the sharper test: taken for an option, it would print the
        // help and end with status 0.
        for (const std::string file : {"-m.hal", "--help"}) {
            const Outcome outcome = RunCli({command, "--names", "pi5", "--", file});
            EXPECT_EQ(outcome.err,
                      "pimask-cli: error: cannot read '" + file + "': No such file or directory\n");
            // 2 stands for a command that could not do its work, apart from the 1 of a check that
            // found errors.
            EXPECT_EQ(outcome.status, 2);
        }
    }
}

// The flag comes after an ordinary argument, and x.hal does not exist. Help must therefore be
// given before any file is read, or check and fit would end with status 2 and no usage text.
TEST(Check, EveryCommandHasItsOwnHelp) {
    struct Case {
        std::string command;
        std::string argument;
        std::string usage;   // how the help starts
        // Starts with a line break, so that it matches only an option that begins a line of the
        // list, not a mention of it in the usage or in a sentence.
        std::string option;  // a line of its own options
    };
    const Case cases[] = {
        {"encode", "--out=17", "Usage: pimask-cli encode [--out LIST]", "\n--hex "},
        {"decode", "loadrt hal_pi_gpio", "Usage: pimask-cli decode [--names", "\n--arch arm64"},
        {"check", "x.hal", "Usage: pimask-cli check [--ini FILE]", "\n--                ends"},
        {"fit", "x.hal", "Usage: pimask-cli fit [--ini FILE]", "\n--in-place "},
    };
    for (const Case& c : cases) {
        for (const std::string flag : {"--help", "-h"}) {
            const Outcome help = RunCli({c.command, c.argument, flag});
            EXPECT_TRUE(help.out.starts_with(c.usage)) << help.out;
            EXPECT_TRUE(Contains(help.out, c.option)) << help.out;
            EXPECT_TRUE(Contains(help.out, "\nExit status: 0 ")) << help.out;
            // The seven spaces are the width of "Usage: ", the indent under which a general help
            // would list its further commands. Finding none shows that the text is about the one
            // command asked for.
            EXPECT_FALSE(Contains(help.out, "\n       pimask-cli "))
                << help.out;  // the general one
            EXPECT_EQ(help.status, 0);
        }
    }
}

// Each row fails before there is anything to check: a file that does not exist, no file at all, a
// table of names that is not known, an option check does not have, and --ini without its value.
// Standard output must stay empty, so that a script reading findings from it never takes a message
// about the call for one.
TEST(Check, FailsWithStatusTwoAndNothingOnStdout) {
    TempFiles files;
    // The files are written while the list is being built, before the loop starts. In the rows
    // with a.hal and b.hal the file therefore exists, and what is left to refuse is the option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"check", files.Path("missing.hal")},
             {"check"},
             {"check", "--names", "pi3", files.Write("a.hal", "")},
             {"check", "--hex", files.Write("b.hal", "")},
             {"check", files.Write("c.ini", "[HAL]\nHALFILE = x.hal\n"), "--ini"}}) {
        const Outcome outcome = RunCli(args);
        // The last argument is shown on failure because it tells the rows apart; for the row
        // without a file it is the command itself.
        EXPECT_EQ(outcome.status, 2) << args.back();
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(Contains(outcome.err, "pimask-cli: error: ")) << outcome.err;
    }
}

}  // namespace
}  // namespace pimask::cli
