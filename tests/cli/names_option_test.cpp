// --names in encode and decode: hal_gpio's lines named as the machine names them.
#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace pimask::cli {
namespace {

TEST(LineNames, EncodeAndDecodeTakeNames) {
    const Outcome encode =
        RunCli({"encode", "--names", "pi4", "--driver", "hal_gpio", "--out", "2,17"});
    EXPECT_EQ(FirstLine(encode.out), "loadrt hal_gpio outputs=SDA1,GPIO17");
    EXPECT_FALSE(Contains(encode.err, "on a Pi 4")) << encode.err;

    const Outcome decoded = RunCli({"decode", "--names", "pi4", "loadrt hal_gpio inputs=SDA1"});
    EXPECT_EQ(decoded.status, 0);
    EXPECT_TRUE(Contains(decoded.out, "hal_gpio.SDA1-in hal_gpio.SDA1-in-not"));
    // hal_gpio (libgpiod 2) leaves out a name the machine does not have.
    const Outcome left = RunCli({"decode", "--names=pi4", "loadrt hal_gpio inputs=GPIO2"});
    EXPECT_EQ(left.status, 0);
    EXPECT_FALSE(Contains(left.out, "hal_gpio.GPIO2-in"));
    EXPECT_TRUE(Contains(left.err,
                         "inputs=: no GPIO line is named 'GPIO2' on this machine, which calls "
                         "GPIO2 (pin 3) SDA1"))
        << left.err;
    EXPECT_EQ(RunCli({"encode", "--names", "pi3", "--out", "2"}).status, 2);
}

}  // namespace
}  // namespace pimask::cli
