/*
 * Checks the conversion of UTF-8 to Latin-1 through a table of named cases, and the encoding and
 * reply type of each entry in the table of text targets.
 */
#include "keeper/text_targets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pimask::keeper {
namespace {

// The strings are given as raw bytes, so malformed UTF-8 can be written down too; the name becomes
// part of the test's name.
struct Latin1Case {
    const char* name;
    std::string utf8;
    std::string latin1;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Latin1Case& c, std::ostream* out) {
    *out << c.name;
}

class Latin1FromUtf8Test : public testing::TestWithParam<Latin1Case> {};

TEST_P(Latin1FromUtf8Test, GivesTheLatin1Text) {
    EXPECT_EQ(Latin1FromUtf8(GetParam().utf8), GetParam().latin1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Latin1FromUtf8Test,
    testing::Values(
        Latin1Case{"Empty", "", ""},
        Latin1Case{"HalLine", "loadrt hal_pi_gpio dir=32768 exclude=67076095",
                   "loadrt hal_pi_gpio dir=32768 exclude=67076095"},
        Latin1Case{"FirstAndLastOfLatin1", "\xC2\x80 \xC3\xA9 \xC3\xBF", "\x80 \xE9 \xFF"},
        // Two-byte characters past U+00FF, three- and four-byte ones.
        Latin1Case{"OutsideLatin1", "\xC4\x80|\xE7\xBB\x93\xE6\x9E\x9C|\xF0\x9F\x98\x80", "?|??|?"},
        // Each stray byte is one '?', and the text after it survives.
        Latin1Case{"StrayContinuation", "a\x80z", "a?z"},
        Latin1Case{"OverlongLead", "a\xC0\xAFz", "a??z"},
        Latin1Case{"CutShortAtEnd", "a\xE7\xBB", "a??"},
        Latin1Case{"CutShortByAscii", "\xE7x", "?x"}),
    [](const testing::TestParamInfo<Latin1Case>& info) { return info.param.name; });

TEST(TextTargetsTest, StringAndTextAreLatin1UnderTheStringType) {
    for (const TextTarget& target : kTextTargets) {
        // Targets other than these two must reply under their own name.
        const bool latin1 = target.target == "STRING" || target.target == "TEXT";
        EXPECT_EQ(target.encoding == TextEncoding::Latin1, latin1) << target.target;
        EXPECT_EQ(target.replyType, latin1 ? "STRING" : target.target) << target.target;
    }
}

}  // namespace
}  // namespace pimask::keeper
