// pimask-cli fit: the load line for the pins a configuration uses, and its
// rewrite in place.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/write_outcome.h"
#include "tests/cli/cli_run.h"
#include "tests/support/temp_files.h"

namespace pimask::cli {
namespace {

using test::TempFiles;

namespace fs = std::filesystem;

// Uses pin 11 and 12 as outputs and 15 as an input; loads the driver with
// other masks, a comment after them, and DOS line ends.
constexpr const char* kHal =
    "# my machine\r\n"
    "  loadrt hal_pi_gpio dir=0 exclude=-1   # fitted by hand\r\n"
    "addf hal_pi_gpio.read servo-thread\r\n"
    "net step hal_pi_gpio.pin-11-out\r\n"
    "net dir => hal_pi_gpio.pin-12-out\r\n"
    "net limit hal_pi_gpio.pin-15-in\r\n"
    "setp hal_pi_gpio.pin-12-out 1\r\n";

// Lets File close its stream when it goes out of scope. unique_ptr does not call its deleter on a
// null pointer, so a failed open never reaches fclose.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Returns what a stream holds from its start, in chunks of up to 4096 bytes. Each chunk is
// appended by its length, so NUL bytes survive. A read that yields nothing ends the loop, whether
// at the end of the file or on an error.
std::string ReadBack(std::FILE* file) {
    // The stream was just written to, and C requires a repositioning or a flush before it may be
    // read. Without the rewind, reading would also start behind the text.
    std::rewind(file);
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        text.append(buffer.data(), read);
    }
    return text;
}

// The run as main does it: the outcome written, and only then the file
// rewritten; standard output goes to `out_path` (a scratch file when null).
// `meanwhile` runs between the two, as another program would.
Outcome RunWritten(const std::vector<std::string>& args, const char* out_path = nullptr,
                   const std::function<void()>& meanwhile = {}) {
    // A named out_path is opened for writing only, so reading it back yields an empty string. A
    // test that passes one can judge the run by its status, standard error and files, not by
    // outcome.out.
    const File out(out_path != nullptr ? std::fopen(out_path, "w") : std::tmpfile());
    const File err(std::tmpfile());
    // The gtest ASSERT macros cannot be used in a function that returns a value, so an exception
    // fails the calling test instead.
    if (out == nullptr || err == nullptr) {
        throw std::runtime_error("cannot open the files standard output and error go to");
    }
    Outcome outcome = RunCli(args);
    // An empty std::function converts to false; calling it would throw.
    if (meanwhile) {
        meanwhile();
    }
    // WriteOutcome decides the final status, since writing the output or the file can still fail
    // after RunCli has succeeded. It must run before the streams are read back, because out and
    // err are then replaced by what really reached them.
    outcome.status = WriteOutcome(outcome, out.get(), err.get());
    outcome.out = ReadBack(out.get());
    outcome.err = ReadBack(err.get());
    return outcome;
}

TEST(Fit, PrintsWhatEncodePrintsForTheUsedPins) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", kHal);
    // Pins 11, 12 and 15 are GPIO 17, 18 and 22. Pin 12 is used by both net and setp and must be
    // listed once, and the masks already in kHal must have no influence. RunCli is enough here, as
    // nothing is to be rewritten.
    const Outcome fit = RunCli({"fit", hal});
    const Outcome encode = RunCli({"encode", "--out", "pin11,pin12", "--in", "pin15"});
    EXPECT_EQ(fit.out, encode.out);
    EXPECT_EQ(fit.status, 0);
    EXPECT_EQ(RunCli({"fit", "--hex", hal}).out,
              RunCli({"encode", "--hex", "--out", "pin11,pin12", "--in", "pin15"}).out);
}

TEST(Fit, WritesHalGpioLinesWithTheNamesInUse) {
    TempFiles files;
    // The text holds no load line, so the uses alone decide the result. Only the inverted pin of
    // SDA1 is used, yet the line needs SDA1 in inputs=, and that creates both of its pins. Without
    // --names, the name SDA1 is kept and not turned into GPIO2.
    const std::string hal =
        files.Write("io.hal", "net a hal_gpio.GPIO17-out\nnet b hal_gpio.SDA1-in-not\n");
    const Outcome outcome = RunCli({"fit", "--driver", "hal_gpio", hal});
    EXPECT_EQ(outcome.out,
              "loadrt hal_gpio inputs=SDA1 outputs=GPIO17\n"
              "\n"
              "hal_gpio.SDA1-in      GPIO2   pin 3   input\n"
              "hal_gpio.SDA1-in-not  GPIO2   pin 3   input\n"
              "hal_gpio.GPIO17-out   GPIO17  pin 11  output\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(Contains(outcome.err, "GPIO2 (pin 3) is used as an input, but it is I2C1 SDA"));
}

TEST(Fit, RefusesALineUsedBothWays) {
    TempFiles files;
    const std::string hal =
        files.Write("io.hal", "net a hal_pi_gpio.pin-11-out\nnet b hal_pi_gpio.pin-11-in\n");
    const Outcome outcome = RunCli({"fit", hal});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // The error is placed at the second use, where the conflict shows, and also names the line of
    // the first, so that both ends can be found.
    EXPECT_TRUE(Contains(outcome.err, hal +
                                          ":2: hal_pi_gpio.pin-11-in uses GPIO17 (pin 11) as an "
                                          "input, but " +
                                          hal + ":1 uses it as an output"))
        << outcome.err;
}

// GPIO 0 and 1 (header pins 27 and 28) have no column of a plan, but a
// hal_gpio line takes them: fit keeps them in their list, named as the
// configuration names them, with their modifiers and the risky-line warning.
struct IdLineFit {
    // Never null: the test reads the first character to tell whether to pass --names.
    const char* names;  // --names, or "" for none
    const char* hal;
    const char* line;  // the fitted line
    // Matched as one piece of text, so these lines must stand next to each other in the listing,
    // in this order and with this spacing.
    const char* pins;  // its listing's pins of GPIO 0 and 1
};

// The fixture has no state of its own; TEST_P needs a class that fixes the parameter type.
class FitIdLines : public ::testing::TestWithParam<IdLineFit> {};

// Works in two passes: fit produces a line from the row's configuration, then check is run on the
// same configuration with that line in place of the old one.
TEST_P(FitIdLines, KeepsThemInTheHalGpioLine) {
    const IdLineFit& row = GetParam();
    TempFiles files;
    const std::string hal = files.Write("io.hal", row.hal);
    std::vector<std::string> args{"fit", "--driver", "hal_gpio"};
    if (*row.names != '\0') {
        args.insert(args.end(), {"--names", row.names});
    }
    args.push_back(hal);
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FirstLine(outcome.out), row.line);
    EXPECT_TRUE(Contains(outcome.out, row.pins)) << outcome.out;
    EXPECT_TRUE(Contains(outcome.err, "GPIO0 (pin 27) is used as an output, but it is ID_SD"))
        << outcome.err;
    // The line fit writes makes every pin the configuration uses.
    const std::string fitted =
        files.Write("fitted.hal", FirstLine(outcome.out) + "\n" +
                                      std::string(row.hal).substr(std::string(row.hal).find('\n')));
    // fitted.hal is the fitted line followed by the row's text from its first newline on. The
    // row's first line is dropped this way, so it has to be the load line and nothing else. check
    // gets the same --names as fit, or the two could name GPIO 0 and 1 differently.
    std::vector<std::string> check{"check"};
    if (*row.names != '\0') {
        check.insert(check.end(), {"--names", row.names});
    }
    check.push_back(fitted);
    const Outcome checked = RunCli(check);
    // Only a missing pin would show that fit left a line out, so other findings of check and its
    // status are not judged here.
    EXPECT_FALSE(Contains(checked.out, "does not exist")) << checked.out;
}

// Each row uses GPIO 0 as an output, because the test expects that warning from all of them. In
// the first row GPIO18 leaves invert= because no pin uses it, while GPIO1 becomes an input through
// its -in-not pin. In the second ID_SCL is loaded but unused and goes, and TXD1 is used but not
// loaded and comes in.
INSTANTIATE_TEST_SUITE_P(
    Fit, FitIdLines,
    ::testing::Values(
        IdLineFit{"pi5",
                  "loadrt hal_gpio outputs=GPIO17 invert=GPIO0,GPIO1,GPIO18\n"
                  "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO0-out\n"
                  "net c hal_gpio.GPIO1-in-not\n",
                  "loadrt hal_gpio inputs=GPIO1 outputs=GPIO0,GPIO17 invert=GPIO0,GPIO1",
                  "hal_gpio.GPIO0-out     GPIO0   pin 27  output\n"
                  "hal_gpio.GPIO1-in      GPIO1   pin 28  input\n"
                  "hal_gpio.GPIO1-in-not  GPIO1   pin 28  input\n"},
        // A Pi 4's kernel names them ID_SDA and ID_SCL.
        IdLineFit{"pi4",
                  "loadrt hal_gpio outputs=ID_SDA,ID_SCL reset=ID_SDA\n"
                  "net a hal_gpio.ID_SDA-out\nnet b hal_gpio.TXD1-out\n",
                  "loadrt hal_gpio outputs=ID_SDA,TXD1 reset=ID_SDA",
                  "hal_gpio.ID_SDA-out  GPIO0   pin 27  output\n"},
        // For no known machine, each keeps the name in use.
        IdLineFit{"", "loadrt hal_gpio\nnet a hal_gpio.GPIO0-out\nnet b hal_gpio.ID_SCL-in\n",
                  "loadrt hal_gpio inputs=ID_SCL outputs=GPIO0",
                  "hal_gpio.GPIO0-out      GPIO0  pin 27  output\n"
                  "hal_gpio.ID_SCL-in      GPIO1  pin 28  input\n"}));

// What stops fit for GPIO 0 and 1 is what stops it for the other lines: a
// line used both ways, named two ways, or named otherwise than the machine
// names it; hal_pi_gpio has no pins for them at all.
TEST(Fit, RefusesGpio0Or1UsedInConflictingWays) {
    struct Row {
        std::vector<std::string> options;
        const char* hal;
        // Begins with the colon after the path, since the path is known only once the file has
        // been written. Two of the texts stop at "but ", where the place of the other use follows.
        const char* says;
    };
    const std::vector<Row> rows{
        {{"--names", "pi5"},
         "net a hal_gpio.GPIO0-out\nnet b hal_gpio.GPIO0-in\n",
         ":2: hal_gpio.GPIO0-in uses GPIO0 (pin 27) as an input, but "},
        {{},
         "net a hal_gpio.GPIO1-in\nnet b hal_gpio.ID_SCL-in\n",
         ":2: hal_gpio.ID_SCL-in names GPIO1 (pin 28) ID_SCL, but "},
        {{"--names", "pi5"},
         "net a hal_gpio.ID_SDA-out\n",
         ":1: hal_gpio.ID_SDA-out: the machine's line names (--names, or its GPIO chips) call "
         "GPIO0 (pin 27) GPIO0"},
    };
    for (const Row& row : rows) {
        // Made anew for each row, so no row sees the file of the one before.
        TempFiles files;
        const std::string hal = files.Write("io.hal", row.hal);
        std::vector<std::string> args{"fit", "--driver", "hal_gpio"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        args.push_back(hal);
        const Outcome outcome = RunCli(args);
        EXPECT_EQ(outcome.status, 2) << row.hal;
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(Contains(outcome.err, hal + row.says)) << outcome.err;
    }
}

TEST(Fit, InPlaceKeepsGpio0And1) {
    TempFiles files;
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_gpio outputs=GPIO17 # mine\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO1-in\n");
    // No --driver is given, so fit takes hal_gpio from the configuration. inputs= is new to the
    // line and goes in front of outputs=, and the comment after them has to survive.
    const Outcome outcome = RunWritten({"fit", "--in-place", "--names", "pi5", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(files.Read("io.hal"),
              "loadrt hal_gpio inputs=GPIO1 outputs=GPIO17 # mine\n"
              "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO1-in\n");
}

TEST(Fit, InPlaceRewritesOnlyTheLoadLineAndKeepsTheMode) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", kHal);
    // Mode 0640 is set explicitly, so that a rewrite which lost the file's mode would show up in
    // the comparison below.
    fs::permissions(hal, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Outcome outcome = RunWritten({"fit", "--in-place", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The expected text is kHal with only the command and its masks exchanged, so the indentation,
    // the spaces before the comment and the DOS line ends must come through unchanged. GPIO 17, 18
    // and 22 are bits 15, 16 and 20: dir is 32768 + 65536 = 98304, and exclude is 67108863 - 98304
    // - 1048576 = 65961983.
    std::string expected = kHal;
    const std::string old = "loadrt hal_pi_gpio dir=0 exclude=-1";
    expected.replace(expected.find(old), old.size(),
                     "loadrt hal_pi_gpio dir=98304 exclude=65961983");
    EXPECT_EQ(files.Read("io.hal"), expected);
    EXPECT_EQ(fs::status(hal).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.Path("")), fs::directory_iterator()), 1);
}

TEST(Fit, InPlaceKeepsHalGpiosModifiers) {
    TempFiles files;
    // GPIO5 is loaded but used by no pin, so it leaves inputs=. GPIO17 and GPIO22 stand only in
    // modifiers at first; their uses bring them into outputs= and inputs=, and so invert= and
    // pullup= stay.
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_gpio inputs=GPIO5 invert=GPIO17 pullup=GPIO22\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in\n");
    const Outcome outcome = RunWritten({"fit", "--in-place", "--driver", "hal_gpio", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FirstLine(outcome.out),
              "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 invert=GPIO17 pullup=GPIO22");
    EXPECT_EQ(files.Read("io.hal"),
              FirstLine(outcome.out) + "\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in\n");
}

// hal_gpio applies invert=, reset= and the others only to lines of its
// inputs= and outputs= (hal_gpio.c), so each keeps the lines still in use.
TEST(Fit, PrintedLineKeepsHalGpiosModifiersForTheLinesInUse) {
    TempFiles files;
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_gpio outputs=GPIO17,GPIO18 invert=GPIO17 "
                                        "reset=GPIO18,GPIO27 pullup=GPIO27\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO18-out\n");
    // reset= loses GPIO27 and keeps GPIO18. pullup= names only GPIO27, so the whole parameter goes
    // instead of being left empty.
    const Outcome outcome = RunCli({"fit", "--names", "pi5", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FirstLine(outcome.out),
              "loadrt hal_gpio outputs=GPIO17,GPIO18 invert=GPIO17 reset=GPIO18");
}

// A value taken from the INI stays a reference in the load line; the INI
// entry gets the new value, every other byte kept.
TEST(Fit, InPlaceWritesAReferencedValueIntoItsIniEntry) {
    TempFiles files;
    // The two values are referenced in the two forms HAL files allow, [SECTION]NAME and a quoted
    // [SECTION](NAME); both have to be traced to their INI entries.
    const std::string hal =
        "loadrt hal_gpio inputs=[GPIO]INPUTS outputs=\"[GPIO](OUTPUTS)\"\n"
        "addf hal_gpio.read t\naddf hal_gpio.write t\n"
        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in\n";
    files.Write("io.hal", hal);
    // The INPUTS entry has spaces around the equals sign, a trailing space and a DOS line end,
    // while OUTPUTS has none of these. Only GPIO5 and GPIO6 may be replaced.
    const std::string ini =
        files.Write("m.ini", "[GPIO]\nINPUTS = GPIO5 \r\nOUTPUTS=GPIO6\n[HAL]\nHALFILE = io.hal\n");
    const Outcome outcome = RunWritten({"fit", "--in-place", "--names", "pi5", ini});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The printed line shows the values filled in, although the HAL file itself keeps the
    // references and so stays byte for byte the same.
    EXPECT_EQ(FirstLine(outcome.out), "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17");
    EXPECT_EQ(files.Read("io.hal"), hal);
    EXPECT_EQ(files.Read("m.ini"),
              "[GPIO]\nINPUTS = GPIO22 \r\nOUTPUTS=GPIO17\n[HAL]\nHALFILE = io.hal\n");
    // Reads the changed INI back through the references, which shows that the two files still fit
    // together.
    EXPECT_EQ(RunCli({"check", "--names", "pi5", ini}).status, 0);
}

// What --in-place cannot follow is refused with the reason, and nothing changes.
TEST(Fit, InPlaceRefusesSubstitutionsItCannotFollow) {
    struct Case {
        std::string loadLine;
        std::string reason;
    };
    // The rows in turn take a value from the environment, mix plain text with a reference in one
    // value, let a reference supply a whole parameter, and end with two whose invert= names GPIO6,
    // which no pin uses. In the last one invert= would have to vanish from the line, leaving
    // [GPIO]SPARE with no value to receive.
    const Case cases[] = {
        {"loadrt hal_gpio inputs=$PIMASK_TEST_INPUTS outputs=GPIO17",
         "inputs= comes from the environment variable $PIMASK_TEST_INPUTS, which --in-place "
         "cannot change: set it to GPIO22"},
        {"loadrt hal_gpio inputs=GPIO5,[GPIO]MORE outputs=GPIO17",
         "the word 'inputs=GPIO5,[GPIO]MORE' is made by a substitution that --in-place cannot "
         "follow"},
        {"loadrt hal_gpio [GPIO]LISTS", "the word '[GPIO]LISTS' is made by a substitution"},
        {"loadrt hal_gpio inputs=[GPIO]INPUTS outputs=[GPIO]OUTPUTS invert=GPIO6",
         "the fitted line needs "},
        {"loadrt hal_gpio inputs=[GPIO]INPUTS outputs=GPIO17 invert=[GPIO]SPARE",
         "invert= comes from [GPIO]SPARE, but the fitted line has no invert="},
    };
    // The environment belongs to the whole process, so the variable is removed again after the
    // loop. The loop uses EXPECT checks, which do not return early, so a failed row still reaches
    // unsetenv.
    setenv("PIMASK_TEST_INPUTS", "GPIO5", 1);
    for (const Case& c : cases) {
        TempFiles files;
        const std::string hal =
            c.loadLine + "\nnet b hal_gpio.GPIO22-in\nnet a hal_gpio.GPIO17-out\n";
        files.Write("io.hal", hal);
        // One INI serves all rows and holds each entry that a row refers to. Its values are GPIO5
        // and GPIO6, while the pins in use are GPIO22 and GPIO17, so fit has something to change
        // in each row.
        const std::string iniText =
            "[GPIO]\nINPUTS = GPIO5\nOUTPUTS = GPIO6\nMORE = GPIO6\nLISTS = inputs=GPIO5\n"
            "SPARE = GPIO6\n[HAL]\nHALFILE = io.hal\n";
        const std::string ini = files.Write("m.ini", iniText);
        const Outcome outcome = RunWritten({"fit", "--in-place", "--names", "pi5", ini});
        EXPECT_EQ(outcome.status, 2) << c.loadLine;
        EXPECT_TRUE(Contains(outcome.err, c.reason)) << outcome.err;
        EXPECT_TRUE(Contains(outcome.err, "; nothing was changed")) << outcome.err;
        // Both files are compared, because a refusal must not come after one of them has already
        // been written.
        EXPECT_EQ(files.Read("io.hal"), hal);
        EXPECT_EQ(files.Read("m.ini"), iniText);
    }
    unsetenv("PIMASK_TEST_INPUTS");
}

TEST(Fit, InPlaceRewritesTheFileALinkPointsTo) {
    TempFiles files;
    const std::string target = files.Write("real.hal", kHal);
    fs::create_symlink(target, files.Path("link.hal"));
    EXPECT_EQ(RunWritten({"fit", "--in-place", files.Path("link.hal")}).status, 0);
    // Renaming a new file over the given path would have replaced the link itself, leaving
    // real.hal with the old masks.
    EXPECT_TRUE(fs::is_symlink(files.Path("link.hal")));
    EXPECT_TRUE(Contains(files.Read("real.hal"), "dir=98304 exclude=65961983"));
}

// When standard output cannot be written, the run's result is unknown to
// whoever ran it, so the file stays as it was.
TEST(Fit, InPlaceChangesNothingWhenStandardOutputFails) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", kHal);
    // On Linux each write to /dev/full fails with "no space left". Standard output is buffered, so
    // the failure may appear only when the buffer is flushed, and that has to happen before the
    // HAL file is touched.
    const Outcome outcome = RunWritten({"fit", "--in-place", hal}, "/dev/full");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "pimask-cli: error: writing standard output: No space left on device; " +
                               hal + " was not changed\n");
    EXPECT_EQ(files.Read("io.hal"), kHal);
    // Only io.hal may remain in the directory, so a new version prepared beside it has to be
    // removed on this path too.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.Path("")), fs::directory_iterator()), 1);
}

// Another program changes the file after fit has read it: the file stays
// as that program left it, and nothing is left beside it.
TEST(Fit, InPlaceLeavesAFileChangedMeanwhileAsTheOtherProgramLeftIt) {
    // The added line uses one more pin, so masks fitted to the earlier text would no longer suit
    // this one.
    const std::string edited = std::string(kHal) + "net more hal_pi_gpio.pin-16-in\r\n";
    struct Change {
        const char* what;
        std::function<void(const TempFiles&)> make;
        std::string after;  // the file's bytes once changed
    };
    // The changes differ in what they leave to notice: new bytes in the same file, a different
    // file under the same name, and a new time on the same bytes. The last is refused as well, so
    // comparing contents alone would not be enough.
    const std::vector<Change> changes{
        {"written in place", [&](const TempFiles& files) { files.Write("io.hal", edited); },
         edited},
        {"saved as a new file renamed over it",
         [&](const TempFiles& files) {
             // Write returns the path of the new file, and the rename uses that file up, so the
             // directory still holds a single entry for the count below.
             fs::rename(files.Write("saved.hal", edited), files.Path("io.hal"));
         },
         edited},
        {"touched, its bytes the same",
         [](const TempFiles& files) {
             // Moves the time a full hour from its old value. Setting it to the present could give
             // the same time again on a file system with coarse timestamps.
             fs::last_write_time(files.Path("io.hal"),
                                 fs::last_write_time(files.Path("io.hal")) + std::chrono::hours(1));
         },
         kHal},
    };
    for (const Change& change : changes) {
        TempFiles files;
        const std::string hal = files.Write("io.hal", kHal);
        // The change is made after RunCli has read the file and before WriteOutcome would replace
        // it, which is the gap this test is about.
        const Outcome outcome =
            RunWritten({"fit", "--in-place", hal}, nullptr, [&] { change.make(files); });
        EXPECT_EQ(outcome.status, 2) << change.what;
        EXPECT_TRUE(Contains(outcome.err, "nothing was changed"))
            << change.what << ": " << outcome.err;
        EXPECT_EQ(files.Read("io.hal"), change.after) << change.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(files.Path("")), fs::directory_iterator()),
                  1)
            << change.what;
    }
}

// A configuration with one use that no load line can create.
struct UncreatableCase {
    // Also becomes part of the test's name, for which gtest accepts only letters, digits and
    // underscores, without duplicates in one instantiation.
    const char* name;
    std::string use;
    std::string finding;  // after "PATH:2: error: "
};

// gtest finds this through the type's namespace and prints the name; without it a failure would
// show the bytes of the struct.
void PrintTo(const UncreatableCase& c, std::ostream* out) {
    *out << c.name;
}

class FitUncreatable : public testing::TestWithParam<UncreatableCase> {};

// fit reports it as check does, and writes no line anywhere.
TEST_P(FitUncreatable, IsReportedAsCheckReportsItAndNothingIsWritten) {
    TempFiles files;
    // A use that can be fitted follows the bad one. fit could work out masks for pin 11 alone, but
    // must not write a line that leaves the other use unserved.
    const std::string text = "loadrt hal_pi_gpio dir=0 exclude=-1\n" + GetParam().use +
                             "\nnet y-step hal_pi_gpio.pin-11-out\n";
    const std::string hal = files.Write("typo.hal", text);
    const std::string finding = hal + ":2: error: " + GetParam().finding + "\n";
    const Outcome outcome = RunWritten({"fit", "--in-place", hal});
    // Status 1 is for something wrong in the configuration itself, as with a missing file below; a
    // refusal by --in-place gives 2.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              finding + "pimask-cli: error: no load line written; nothing was changed\n");
    EXPECT_EQ(files.Read("typo.hal"), text);
    // check prints the finding on standard output, where fit uses standard error, but the text has
    // to be the same including its line end.
    EXPECT_TRUE(Contains(RunCli({"check", hal}).out, finding));
}

// The wording follows the command that names the pin: net says "does not exist", linkps "not
// found", setp "parameter or pin", and addf speaks of a function. pin-01 is spelled correctly but
// fails because header pin 1 carries no GPIO, so it gets that reason and not the one about two
// digits.
INSTANTIATE_TEST_SUITE_P(
    Uses, FitUncreatable,
    testing::Values(
        UncreatableCase{"NoDashBeforeTheNumber", "net y-dir hal_pi_gpio.pin11-out",
                        "Pin 'hal_pi_gpio.pin11-out' does not exist: hal_pi_gpio's line pins are "
                        "hal_pi_gpio.pin-NN-out and -in, NN being the header pin with two digits"},
        UncreatableCase{"OneDigitNumber", "linkps hal_pi_gpio.pin-7-out y-dir",
                        "pin 'hal_pi_gpio.pin-7-out' not found: hal_pi_gpio's line pins are "
                        "hal_pi_gpio.pin-NN-out and -in, NN being the header pin with two digits"},
        UncreatableCase{"HeaderPinWithoutGpio", "net p hal_pi_gpio.pin-01-out",
                        "Pin 'hal_pi_gpio.pin-01-out' does not exist: header pin 1 carries none "
                        "of GPIO 2 to 27"},
        UncreatableCase{"Quoted", "net p \"hal_pi_gpio.pin-12-out\"",
                        "Pin '\"hal_pi_gpio.pin-12-out\"' does not exist: halcmd keeps quotes as "
                        "part of a name; write it without them"},
        UncreatableCase{"SetpOfNoPin", "setp hal_pi_gpio.pin-12 1",
                        "parameter or pin 'hal_pi_gpio.pin-12' not found: hal_pi_gpio's line "
                        "pins are hal_pi_gpio.pin-NN-out and -in, NN being the header pin with "
                        "two digits"},
        UncreatableCase{"UnknownFunction", "addf hal_pi_gpio.update servo-thread",
                        "function 'hal_pi_gpio.update' not found: hal_pi_gpio's functions are "
                        "hal_pi_gpio.read and hal_pi_gpio.write"}),
    [](const testing::TestParamInfo<UncreatableCase>& info) {
        return std::string(info.param.name);
    });

// Pins used only in a file that is not there would be left out of the line.
TEST(Fit, WritesNoLineWhileAFileOfTheConfigurationIsMissing) {
    TempFiles files;
    // kHal can be fitted on its own, so the sourced file that does not exist is the only reason
    // for stopping.
    const std::string text = std::string(kHal) + "source spindle.hal\n";
    const std::string hal = files.Write("io.hal", text);
    const Outcome outcome = RunWritten({"fit", "--in-place", hal});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err,
                         "a file that is not there may use pins, so fit cannot tell "
                         "which the line needs: Could not open hal file "
                         "'spindle.hal'"))
        << outcome.err;
    EXPECT_EQ(files.Read("io.hal"), text);
}

// With the only HAL file missing the configuration loads nothing: fit says
// which file is missing, not that nothing is loaded.
TEST(Fit, NamesTheOnlyHalFileWhenItIsMissing) {
    TempFiles files;
    // The path given to HALFILE lies among the test's own files but is never written, so the file
    // is sure to be missing.
    const std::string ini =
        files.Write("machine.ini", "[HAL]\nHALFILE = " + files.Path("gone.hal") + "\n");
    const Outcome outcome = RunCli({"fit", ini});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err,
                         "a file that is not there may use pins, so fit cannot tell which the "
                         "line needs: halcmd stops with 'Could not open command file '" +
                             files.Path("gone.hal")))
        << outcome.err;
    // "neither" is the word fit uses when a configuration has no use for either driver, which
    // would hide the real cause here.
    EXPECT_FALSE(Contains(outcome.err, "neither")) << outcome.err;
}

TEST(Fit, AcceptsTheDriversOwnParametersAndFunctions) {
    TempFiles files;
    // read and read.tmax belong to the driver and not to a line, so they must neither be reported
    // as unknown nor add a line to the masks. Only pin 11 counts: GPIO 17 is bit 15, giving dir
    // 32768 and exclude 67108863 - 32768 = 67076095.
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_pi_gpio dir=0 exclude=-1\n"
                                        "addf hal_pi_gpio.read servo-thread\n"
                                        "setp hal_pi_gpio.read.tmax 0\n"
                                        "net a hal_pi_gpio.pin-11-out\n");
    const Outcome outcome = RunCli({"fit", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FirstLine(outcome.out), "loadrt hal_pi_gpio dir=32768 exclude=67076095");
}

// Which driver fit writes for: the configuration's, checked against --driver.
struct DriverCase {
    const char* name;
    std::vector<std::string> options;
    std::string hal;
    // Also tells how result is read: with 0 it is the load line, otherwise the reason in the
    // error.
    int status;
    std::string result;  // the first line of stdout, or what stderr says
};

void PrintTo(const DriverCase& c, std::ostream* out) {
    *out << c.name;
}

class FitDriver : public testing::TestWithParam<DriverCase> {};

TEST_P(FitDriver, IsTheOneTheConfigurationUses) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", GetParam().hal);
    // The line names are fixed because fit can otherwise take them from the GPIO chips of the
    // machine it runs on, and the results must not depend on where the tests run.
    std::vector<std::string> args{"fit", "--names", "pi5"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    args.push_back(hal);
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
    if (GetParam().status == 0) {
        EXPECT_EQ(FirstLine(outcome.out), GetParam().result);
    } else {
        EXPECT_EQ(outcome.out, "");
        // Compared as a whole, so neither a warning nor a second finding may accompany the reason.
        EXPECT_EQ(outcome.err, hal + ": error: " + GetParam().result +
                                   "\npimask-cli: error: no load line written\n");
    }
}

// Loads GPIO5 but uses GPIO17, so the fitted line cannot be mistaken for the one already there.
constexpr const char* kGpioHal = "loadrt hal_gpio outputs=GPIO5\nnet a hal_gpio.GPIO17-out\n";
// Both drivers are loaded and used, on different lines. Fitting hal_gpio must yield GPIO22 alone,
// without the GPIO 17 that belongs to the other driver's pin 11.
constexpr const char* kBothHal =
    "loadrt hal_pi_gpio dir=0 exclude=-1\nnet a hal_pi_gpio.pin-11-out\n"
    "loadrt hal_gpio outputs=GPIO5\nnet b hal_gpio.GPIO22-out\n";

// Either a load line or a pin in use is enough to settle the driver. A driver that is loaded with
// no pin used gets a line that drives nothing: dir 0 and all 26 bits set in exclude, 67108863.
// --driver chooses between two drivers that are both present; it cannot bring in one the
// configuration does not have, so the last row fails just as it does without the option.
INSTANTIATE_TEST_SUITE_P(
    Drivers, FitDriver,
    testing::Values(
        DriverCase{"HalGpioLoadedAndUsed", {}, kGpioHal, 0, "loadrt hal_gpio outputs=GPIO17"},
        DriverCase{"HalGpioOnlyUsed",
                   {},
                   "net a hal_gpio.GPIO17-in\n",
                   0,
                   "loadrt hal_gpio inputs=GPIO17"},
        DriverCase{"HalPiGpioOnlyLoaded",
                   {},
                   "loadrt hal_pi_gpio dir=0 exclude=0\n",
                   0,
                   "loadrt hal_pi_gpio dir=0 exclude=67108863"},
        DriverCase{"OneOfBothAsked",
                   {"--driver", "hal_gpio"},
                   kBothHal,
                   0,
                   "loadrt hal_gpio outputs=GPIO22"},
        DriverCase{"BothUnasked",
                   {},
                   kBothHal,
                   1,
                   "loads or uses both hal_pi_gpio and hal_gpio: name the one to fit with "
                   "--driver"},
        DriverCase{"OtherAsked",
                   {"--driver", "hal_gpio"},
                   kHal,
                   1,
                   "--driver hal_gpio, but the configuration loads and uses hal_pi_gpio, not "
                   "hal_gpio: leave --driver out or name hal_pi_gpio"},
        DriverCase{"OtherAskedForHalGpio",
                   {"--driver", "hal_pi_gpio"},
                   kGpioHal,
                   1,
                   "--driver hal_pi_gpio, but the configuration loads and uses hal_gpio, not "
                   "hal_pi_gpio: leave --driver out or name hal_gpio"},
        DriverCase{"Neither",
                   {},
                   "loadrt hal_parport cfg=\"0 out\"\nnet a parport.0.pin-01-out\n",
                   1,
                   "loads and uses neither hal_pi_gpio nor hal_gpio: there is no load line to fit"},
        DriverCase{"NeitherButAsked",
                   {"--driver", "hal_pi_gpio"},
                   "loadrt hal_parport\n",
                   1,
                   "loads and uses neither hal_pi_gpio nor hal_gpio: there is no load line to "
                   "fit"}),
    [](const testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    // A std::string because one row contains a NUL byte, at which a plain C string would end.
    std::string hal;
    // A fragment of the message; the path, which differs from run to run, is left out or cut down
    // to the file name.
    std::string reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class FitRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefusal, ChangesNothing) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", GetParam().hal);
    // No --driver is given, so the driver comes from the load line or from the use of pin 11 in
    // each row.
    const Outcome outcome = RunWritten({"fit", "--in-place", hal});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, GetParam().reason)) << outcome.err;
    EXPECT_EQ(files.Read("io.hal"), GetParam().hal);
}

// The start of the long lines, up to and including "# ", is 37 characters. LongLoadLine has 37 +
// 1000 + 2 = 1039, over the limit of 1022 before any change. RewriteTooLong has 37 + 980 + 2 =
// 1019 and still fits, but dir grows from 0 to 32768 and exclude from 0 to 67076095, 11 characters
// more, which makes 1030. The NUL is added as a single char, because the constructor from a
// literal would stop at one inside it.
INSTANTIATE_TEST_SUITE_P(
    InPlace, FitRefusal,
    testing::Values(
        RefusalCase{"NoLoadLine", "net a hal_pi_gpio.pin-11-out\n",
                    "--in-place: the configuration has no 'loadrt hal_pi_gpio' line to rewrite; "
                    "nothing was changed"},
        RefusalCase{"TwoLoadLines",
                    "loadrt hal_pi_gpio dir=0 exclude=0\nloadrt hal_pi_gpio dir=0 exclude=0\n"
                    "net a hal_pi_gpio.pin-11-out\n",
                    "the configuration loads hal_pi_gpio 2 times"},
        RefusalCase{
            "ContinuedLine",
            "loadrt hal_pi_gpio \\\n  dir=0 exclude=0\nnet a hal_pi_gpio.pin-11-out\n",
            "is continued over several lines with a backslash; --in-place rewrites only a single "
            "line; nothing was changed"},
        // What follows the NUL is no part of the line for halcmd; here it
        // even ends in a backslash that a rewrite would make a continuation.
        RefusalCase{"NulInLoadLine",
                    std::string("loadrt hal_pi_gpio dir=0 exclude=0 ") + '\0' + " x # \\\n" +
                        "net a hal_pi_gpio.pin-11-out\n",
                    "holds a NUL byte, after which halcmd reads nothing of the line; --in-place "
                    "does not rewrite such a line; nothing was changed"},
        // halcmd cuts a line after 1023 characters; a rewrite would move the
        // cut, here into the middle of the comment, whose rest would run.
        RefusalCase{"LongLoadLine",
                    "loadrt hal_pi_gpio dir=0 exclude=0 # " + std::string(1000, 'x') + " y\n" +
                        "net a hal_pi_gpio.pin-11-out\n",
                    "io.hal:1 is longer than the 1022 characters halcmd reads as one line, which "
                    "--in-place does not rewrite; nothing was changed"},
        RefusalCase{"RewriteTooLong",
                    "loadrt hal_pi_gpio dir=0 exclude=0 # " + std::string(980, 'x') + " y\n" +
                        "net a hal_pi_gpio.pin-11-out\n",
                    "io.hal:1 longer than the 1022 characters halcmd reads as one line; nothing "
                    "was changed"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimask::cli
