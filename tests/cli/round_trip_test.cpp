/*
 * Checks that the command line's encoder and the decoder agree, over 300 random plans. Each plan
 * is built together with the two lists that spell it, the lists go through RunCli, and the first
 * line printed is decoded and compared with the plan. The plan never passes through the encoder
 * itself, so it serves as an independent answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/text.h"
#include "halcheck/decode_line.h"
#include "tests/cli/cli_run.h"
#include "tests/support/window_clicks.h"

namespace pimask::cli {
namespace {

using drivers::Warnings;
using halcheck::DecodeLine;
using test::WindowLine;

// A random plan and the two LISTs that say it, each line spelt in one of the
// ways people write it, in random order.
struct RandomPlan {
    Plan plan{};
    std::string outputs, inputs;
};

RandomPlan MakeRandomPlan(std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 3);
    RandomPlan made;
    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
    for (const PinColumn& column : PinTable) {
        const std::string gpio = std::to_string(column.gpio);
        const std::string spellings[] = {gpio, "GPIO" + gpio, "gpio" + gpio,
                                         "pin" + std::to_string(column.headerPin)};
        // A roll of 0 makes an output and 1 an input; 2 and 3 leave the pin out of both lists, so
        // about half the pins go unnamed. The same 0 to 3 range indexes the four spellings (17,
        // GPIO17, gpio17 or pin11), so adding a spelling means widening the range for that roll
        // alone.
        const int role = pick(random);
        if (role == 0) {
            made.plan[column.columnIndex] = Role::Output;
            outputs.push_back(spellings[pick(random)]);
        } else if (role == 1) {
            made.plan[column.columnIndex] = Role::Input;
            inputs.push_back(spellings[pick(random)]);
        }
    }
    const auto join = [&random](std::vector<std::string> items) {
        std::shuffle(items.begin(), items.end(), random);
        return Join(items, ",");
    };
    made.outputs = join(outputs);
    made.inputs = join(inputs);
    return made;
}

Plan DecodedPlan(const std::string& line) {
    Warnings warnings;
    return DecodeLine(line, warnings).plan;
}

TEST(RoundTrip, EncodedLinesAreTheWindowsAndDecodeToTheSamePlan) {
    // The fixed seed makes a failing plan come up again on the next run with the same standard
    // library.
    std::mt19937 random(4711);
    for (int i = 0; i < 300; ++i) {
        const RandomPlan made = MakeRandomPlan(random);
        const std::vector<std::string> encode = {"encode", "--out", made.outputs, "--in",
                                                 made.inputs};
        SCOPED_TRACE("--out " + made.outputs + " --in " + made.inputs);

        const Outcome plain = RunCli(encode);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(FirstLine(plain.out), WindowLine(made.plan));
        EXPECT_EQ(DecodedPlan(FirstLine(plain.out)), made.plan);

        std::vector<std::string> hex = encode;
        hex.emplace_back("--hex");
        // Only the decoded plan is compared here, not the text of the line.
        EXPECT_EQ(DecodedPlan(FirstLine(RunCli(hex).out)), made.plan);

        std::vector<std::string> gpio = encode;
        gpio.insert(gpio.end(), {"--driver", "hal_gpio"});
        EXPECT_EQ(DecodedPlan(FirstLine(RunCli(gpio).out)), made.plan);
    }
}

}  // namespace
}  // namespace pimask::cli
