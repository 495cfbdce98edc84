// Naming the characters of a name that are not ASCII, which look like
// others (a no-break space, a typographic hyphen).
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace pimask {
namespace {

TEST(NonAsciiCharacters, NamesEachOnceInOrder) {
    EXPECT_EQ(NonAsciiCharacters("hal_pi_gpio.pin-11-out"), "");
    EXPECT_EQ(NonAsciiCharacters("x\u00a0y\u2011z\u00a0\U0001F600"), "U+00A0, U+2011, U+1F600");
    EXPECT_EQ(NonAsciiCharacters("\xc3("), "the byte \\xc3");
    EXPECT_EQ(NotAscii("U+00A0"), "a character that is not ASCII (U+00A0)");
    EXPECT_EQ(NotAscii("U+00A0, U+2011"), "characters that are not ASCII (U+00A0, U+2011)");
}

}  // namespace
}  // namespace pimask
