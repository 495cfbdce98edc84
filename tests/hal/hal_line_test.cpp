// halcmd's preparation of a line, case by case. Each expectation is what
// halcmd (src/hal/utils/halcmd.c: strip_comments, replace_vars, tokenize)
// makes of the same text.
#include "hal/hal_line.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace pimask::hal {
namespace {

using Tokens = std::vector<std::string>;

Lookups TestLookups() {
    static const std::map<std::string, std::string> environment{{"PINS", "a b"}, {"X", "1"}};
    static const std::map<std::string, std::string> ini{{"HAL/OUT", "pin-11"}, {"AXIS/S", "5"}};
    Lookups lookups;
    lookups.environment = [](const std::string& name) -> const std::string* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : &found->second;
    };
    lookups.ini = [](const std::string& section, const std::string& key) -> const std::string* {
        for (const auto& [where, value] : ini) {
            const std::string tail = "/" + key;
            if (where == section + tail || (section.empty() && where.ends_with(tail))) {
                return &value;
            }
        }
        return nullptr;
    };
    return lookups;
}

struct LineCase {
    const char* text;
    Tokens tokens;
    const char* problem;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.text));
}

class PrepareLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PrepareLineTest, MatchesHalcmd) {
    const LineCase& test = GetParam();
    const PreparedLine prepared = PrepareLine(test.text, TestLookups());
    EXPECT_EQ(prepared.tokens, test.tokens) << test.text;
    EXPECT_EQ(prepared.problem, test.problem) << test.text;
}

INSTANTIATE_TEST_SUITE_P(
    Halcmd, PrepareLineTest,
    testing::Values(
        // Blanks and tabs split; nothing is left of a blank line.
        LineCase{"  net\tx  a ", {"net", "x", "a"}, ""}, LineCase{"   ", {}, ""},
        // A comment starts at '#' outside quotes, also inside a word.
        LineCase{"setp a 1 # one", {"setp", "a", "1"}, ""},
        LineCase{"setp a#b 1", {"setp", "a"}, ""},
        LineCase{"setp a \"#1\" # x", {"setp", "a", "\"#1\""}, ""},
        // Quotes keep blanks together and stay in the token, also mid-word.
        LineCase{
            "loadrt hal_parport cfg=\"0 out\"", {"loadrt", "hal_parport", "cfg=\"0 out\""}, ""},
        LineCase{"echo 'a b'c d", {"echo", "'a b'c", "d"}, ""},
        LineCase{"echo \"it's\"", {"echo", "\"it's\""}, ""},
        LineCase{"echo \"open", {"echo", "\"open"}, "unterminated quoted string"},
        // Environment variables: $NAME ends at the first character that is
        // not a letter, digit, '.', '-' or '_'; $(NAME) at the parenthesis.
        LineCase{"setp a $X", {"setp", "a", "1"}, ""},
        LineCase{"setp a $(X)0", {"setp", "a", "10"}, ""},
        LineCase{"setp a $X/2", {"setp", "a", "1/2"}, ""},
        // A value with blanks becomes several tokens, and so does one in quotes
        // only when the quotes are in the file.
        LineCase{"net s $PINS", {"net", "s", "a", "b"}, ""},
        LineCase{"echo \"$PINS\"", {"echo", "\"a b\""}, ""},
        LineCase{"setp a $NOPE", {"setp", "a", "$NOPE"}, "Environment variable 'NOPE' not found."},
        LineCase{"setp a $", {"setp", "a", "$"}, "Empty variable name."},
        LineCase{"setp a $(X", {"setp", "a", "$(X"}, "Missing close parenthesis."},
        // INI values: [SECTION]KEY, [SECTION](KEY), and [] for any section.
        LineCase{"net o hal_pi_gpio.[HAL](OUT)-out", {"net", "o", "hal_pi_gpio.pin-11-out"}, ""},
        // '-' belongs to a name, so without parentheses the key runs on.
        LineCase{"net o [HAL]OUT-out",
                 {"net", "o", "[HAL]OUT-out"},
                 "Ini variable '[HAL]OUT-out' not found."},
        LineCase{"setp a [AXIS](S)0", {"setp", "a", "50"}, ""},
        LineCase{"setp a []S", {"setp", "a", "5"}, ""},
        LineCase{"setp a [AXIS]T", {"setp", "a", "[AXIS]T"}, "Ini variable '[AXIS]T' not found."},
        LineCase{"setp a [AXIS", {"setp", "a", "[AXIS"}, "Missing close square bracket."},
        LineCase{"setp a [AXIS] 1", {"setp", "a", "[AXIS]", "1"}, "Empty variable name."},
        // Substitution also happens inside quotes, after the comment is gone.
        LineCase{"echo '$X' # $NOPE", {"echo", "'1'"}, ""},
        // A carriage return at the end is a DOS line ending; elsewhere halcmd
        // refuses the line.
        LineCase{"net a b\r", {"net", "a", "b"}, ""},
        LineCase{"net a\rb", {"net", "a", "b"}, "File contains embedded carriage returns."}));

TEST(PrepareLineTest, FlagsDosLineEndingAndUnresolvedSubstitution) {
    EXPECT_TRUE(PrepareLine("net a b\r", TestLookups()).dosLineEnding);
    EXPECT_FALSE(PrepareLine("net a b # \r", TestLookups()).dosLineEnding);
    EXPECT_TRUE(PrepareLine("setp a $NOPE", TestLookups()).unresolved);
    EXPECT_FALSE(PrepareLine("setp a $", TestLookups()).unresolved);
}

TEST(PrepareLineTest, AcceptsThirtyTwoTokensAndNoMore) {
    std::string line = "net s";
    for (int i = 0; i < 30; ++i) {
        line += " p" + std::to_string(i);
    }
    EXPECT_EQ(PrepareLine(line, TestLookups()).problem, "");
    EXPECT_EQ(PrepareLine(line + " one-more", TestLookups()).problem, "too many tokens on line");
}

// halcmd substitutes into a buffer of 2044 characters: the comment does not
// count, a substitution does, and the first problem in the line is the one
// it reports.
TEST(PrepareLineTest, RefusesALineTooLongForHalcmdsBuffer) {
    const std::string longest = "net s " + std::string(kMaxSubstitutedLength - 6, 'p');
    EXPECT_EQ(PrepareLine(longest + "# " + std::string(3000, 'c'), TestLookups()).problem, "");
    EXPECT_EQ(PrepareLine(longest + "p", TestLookups()).problem, "Line too long.");
    EXPECT_EQ(PrepareLine(longest.substr(1) + "$X", TestLookups()).problem, "");
    EXPECT_EQ(PrepareLine(longest + "$X", TestLookups()).problem, "Line too long.");
    EXPECT_EQ(PrepareLine("net $NOPE " + longest, TestLookups()).problem,
              "Environment variable 'NOPE' not found.");
    const PreparedLine tooLongFirst = PrepareLine(longest + "p $NOPE", TestLookups());
    EXPECT_EQ(tooLongFirst.problem, "Line too long.");
    EXPECT_FALSE(tooLongFirst.unresolved);
}

// A value far longer than the buffer, referred to again and again, is not
// copied on: the line stops at the buffer, as halcmd's does.
TEST(PrepareLineTest, StopsAHugeValueAtTheBuffer) {
    static const std::string huge(std::size_t{1} << 20, 'v');
    Lookups lookups;
    lookups.environment = [](const std::string&) -> const std::string* { return &huge; };
    lookups.ini = [](const std::string&, const std::string&) -> const std::string* {
        return &huge;
    };
    const PreparedLine line = PrepareLine("setp a $HUGE [S]K $HUGE [S]K", lookups);
    EXPECT_EQ(line.problem, "Line too long.");
    EXPECT_EQ(line.tokens, (Tokens{"setp", "a"}));
}

}  // namespace
}  // namespace pimask::hal
