// check and fit as a library: findings and new file texts as values, no
// files written, the driver model's errors as findings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hal/configuration.h"
#include "halcheck/verdict.h"
#include "tests/support/temp_files.h"

namespace pimask::halcheck {
namespace {

using test::TempFiles;

// Goes through the real loader, so the file must already be on disk. One path goes in, and front()
// relies on at least one configuration coming back.
hal::Configuration Load(const std::string& path) {
    return hal::LoadConfigurations({path}, std::nullopt, hal::LoadSettings{}).front();
}

TEST(HalcheckFit, ReturnsTheNewTextAndWritesNothing) {
    TempFiles files;
    const std::string text =
        "loadrt hal_pi_gpio dir=0 exclude=0  # to be fitted\n"
        "net a hal_pi_gpio.pin-11-out\n"
        "net b hal_pi_gpio.pin-15-in\n";
    const std::string path = files.Write("mill.hal", text);
    VerdictRequest request;
    request.check = false;
    request.request.inPlace = true;
    const hal::Configuration mill = Load(path);
    const FitVerdict verdict = JudgeConfiguration(mill, request).fit;
    ASSERT_TRUE(verdict.fitted.has_value()) << verdict.error;
    // The assertion above has already ended the test if nothing was fitted, so the empty fallback
    // is not reached here.
    const FitResult fitted = verdict.fitted.value_or(FitResult{});

    // Bit 0 stands for GPIO 2, so GPIO 17 is bit 15 and dir is 32768. The exclude mask has all 26
    // bits set but those of the two used lines: 67108863 - 32768 - 1048576 (bit 20, GPIO 22) =
    // 66027519.
    EXPECT_EQ(fitted.line, "loadrt hal_pi_gpio dir=32768 exclude=66027519");
    EXPECT_EQ(RoleOf(fitted.plan, *ColumnByGpio(17)), Role::Output);
    EXPECT_EQ(RoleOf(fitted.plan, *ColumnByGpio(22)), Role::Input);
    // With no rewrite, value_or gives an empty NewFileText, so the comparison fails instead of
    // reading an empty optional.
    EXPECT_EQ(fitted.rewrite.value_or(NewFileText{}).path, path);
    EXPECT_EQ(fitted.rewrite.value_or(NewFileText{}).contents,
              "loadrt hal_pi_gpio dir=32768 exclude=66027519  # to be fitted\n"
              "net a hal_pi_gpio.pin-11-out\n"
              "net b hal_pi_gpio.pin-15-in\n");
    // The file still holds dir=0 exclude=0, even with inPlace set: the new text exists only in the
    // result.
    EXPECT_EQ(files.Read("mill.hal"), text);
    EXPECT_TRUE(verdict.warnings.empty());

    request.request.inPlace = false;
    EXPECT_FALSE(JudgeConfiguration(mill, request).fit.fitted.value_or(FitResult{}).rewrite);

    // Both nets use pin 11, one as output and one as input. A line has a single dir bit, so no
    // load line can serve both.
    files.Write("both.hal", "net a hal_pi_gpio.pin-11-out\nnet b hal_pi_gpio.pin-11-in\n");
    const hal::Configuration both = Load(files.Path("both.hal"));
    const FitVerdict conflict = JudgeConfiguration(both, request).fit;
    EXPECT_FALSE(conflict.fitted.has_value());
    EXPECT_NE(conflict.error.find("hal_pi_gpio.pin-11-in"), std::string::npos) << conflict.error;
}

TEST(HalcheckCheck, ALoadLineTheDriverRefusesIsAFinding) {
    TempFiles files;
    const std::string path = files.Write("bad.hal", "loadrt hal_pi_gpio dir=08 exclude=0\n");
    const hal::Configuration bad = Load(path);
    const Verdict verdict = JudgeConfiguration(bad, {});
    EXPECT_TRUE(verdict.hasErrors);
    const std::vector<hal::Finding>& findings = verdict.findings;
    // Must stop the test on a wrong count, since front() below needs an element.
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(hal::FormatFinding(findings.front()),
              path +
                  ":1: error: dir=08 - trailing garbage (hal_pi_gpio refuses to load); a leading "
                  "0 makes the driver's strtoul read it as octal, where 8 and 9 are no digits");
}

}  // namespace
}  // namespace pimask::halcheck
