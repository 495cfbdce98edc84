// pimask-cli fit: the load line for the pins a configuration uses, and its
// rewrite in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_run.h"
#include "temp_files.h"

namespace pimask::cli {
namespace {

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

TEST(Fit, PrintsWhatEncodePrintsForTheUsedPins) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", kHal);
    const Outcome fit = RunCli({"fit", hal});
    const Outcome encode = RunCli({"encode", "--out", "pin11,pin12", "--in", "pin15"});
    EXPECT_EQ(fit.out, encode.out);
    EXPECT_EQ(fit.status, 0);
    EXPECT_EQ(RunCli({"fit", "--hex", hal}).out,
              RunCli({"encode", "--hex", "--out", "pin11,pin12", "--in", "pin15"}).out);
}

TEST(Fit, WritesHalGpioLinesWithTheNamesInUse) {
    TempFiles files;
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
    EXPECT_TRUE(Contains(outcome.err, hal +
                                          ":2: hal_pi_gpio.pin-11-in uses GPIO17 (pin 11) as an "
                                          "input, but " +
                                          hal + ":1 uses it as an output"))
        << outcome.err;
}

TEST(Fit, InPlaceRewritesOnlyTheLoadLineAndKeepsTheMode) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", kHal);
    fs::permissions(hal, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Outcome outcome = RunCli({"fit", "--in-place", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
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
    const std::string hal = files.Write("io.hal",
                                        "loadrt hal_gpio inputs=GPIO5 invert=GPIO17 pullup=GPIO22\n"
                                        "net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in\n");
    const Outcome outcome = RunCli({"fit", "--in-place", "--driver", "hal_gpio", hal});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FirstLine(outcome.out),
              "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 invert=GPIO17 pullup=GPIO22");
    EXPECT_EQ(files.Read("io.hal"),
              FirstLine(outcome.out) + "\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in\n");
}

TEST(Fit, InPlaceRewritesTheFileALinkPointsTo) {
    TempFiles files;
    const std::string target = files.Write("real.hal", kHal);
    fs::create_symlink(target, files.Path("link.hal"));
    EXPECT_EQ(RunCli({"fit", "--in-place", files.Path("link.hal")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(files.Path("link.hal")));
    EXPECT_TRUE(Contains(files.Read("real.hal"), "dir=98304 exclude=65961983"));
}

struct RefusalCase {
    const char* name;
    std::string hal;
    std::string reason;
};

class FitRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefusal, ChangesNothing) {
    TempFiles files;
    const std::string hal = files.Write("io.hal", GetParam().hal);
    const Outcome outcome = RunCli({"fit", "--in-place", hal});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, GetParam().reason)) << outcome.err;
    EXPECT_EQ(files.Read("io.hal"), GetParam().hal);
}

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
            "line; nothing was changed"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimask::cli
