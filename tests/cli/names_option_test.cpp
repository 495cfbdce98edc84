// --names in encode and decode: hal_gpio's lines named as the machine names them.
#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace pimask::cli {
namespace {

// --out takes GPIO numbers, and GPIO2 comes out as SDA1, its name on the machine given.
TEST(LineNames, EncodeAndDecodeTakeNames) {
    const Outcome encode =
        RunCli({"encode", "--names", "pi4", "--driver", "hal_gpio", "--out", "2,17"});
    EXPECT_EQ(FirstLine(encode.out), "loadrt hal_gpio outputs=SDA1,GPIO17");
    // Once the machine is named, no note about a Pi 4 is needed.
    EXPECT_FALSE(Contains(encode.err, "on a Pi 4")) << encode.err;

    const Outcome decoded = RunCli({"decode", "--names", "pi4", "loadrt hal_gpio inputs=SDA1"});
    EXPECT_EQ(decoded.status, 0);
    EXPECT_TRUE(Contains(decoded.out, "hal_gpio.SDA1-in hal_gpio.SDA1-in-not"));
    // GPIO2 exists but goes by SDA1 there, so the message gives the right name. This call also
    // covers the --names=VALUE form.
    const Outcome refused = RunCli({"decode", "--names=pi4", "loadrt hal_gpio inputs=GPIO2"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err,
                         "The GPIO line GPIO2 can not be found: GPIO2 (pin 3) is "
                         "named SDA1 there"))
        << refused.err;
    // pi3 must end in an error, not in default names.
    EXPECT_EQ(RunCli({"encode", "--names", "pi3", "--out", "2"}).status, 2);
}

}  // namespace
}  // namespace pimask::cli
