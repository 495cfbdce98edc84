// halcmd's command table: what it runs of a line, and what it refuses.
#include "hal/halcmd_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimask::hal {
namespace {

using Tokens = std::vector<std::string>;

// A token is dropped when the whole of it is "<=", "=>" or "<=>"; an arrow joined to a name, as in
// "=>d" or "e<=", stays part of that name.
TEST(HalcmdTokens, DropsOnlyStandaloneArrows) {
    EXPECT_EQ(HalcmdTokens({"net", "s", "<=", "a", "=>", "b", "<=>", "c", "=>d", "e<="}),
              (Tokens{"net", "s", "a", "b", "c", "=>d", "e<="}));
}

TEST(HalcmdTokens, ReadsLinesAsHalcmdRunsThem) {
    struct Case {
        Tokens tokens;
        Tokens run;
    };
    // The rewrite to setp needs exactly three tokens with "=" in the middle, so "x.y = 1 2" passes
    // through unchanged, and an empty line stays empty.
    const Case cases[] = {
        // Only net and the link commands drop arrows.
        {{"linksp", "s", "=>", "p"}, {"linksp", "s", "p"}},
        {{"setp", "a", "=>"}, {"setp", "a", "=>"}},
        // "NAME = VALUE" is setp, unless NAME is a command.
        {{"x.y", "=", "1"}, {"setp", "x.y", "1"}},
        {{"net", "=", "1"}, {"net", "=", "1"}},
        {{"x.y", "=", "1", "2"}, {"x.y", "=", "1", "2"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The label is guarded since tokens[0] of the empty case would read past the end.
        EXPECT_EQ(HalcmdTokens(c.tokens), c.run) << (c.tokens.empty() ? "" : c.tokens[0]);
    }
}

TEST(HalcmdProblem, InHalcmdsWords) {
    struct Case {
        Tokens tokens;
        std::string problem;
    };
    const Case cases[] = {
        {{"net"}, "net requires at least 1 arguments, 0 given"},
        // A signal alone fails in net itself, also when only arrows follow.
        {{"net", "s", "=>"}, "'net' requires at least one pin, none given"},
        {{"net", "lonely"}, "'net' requires at least one pin, none given"},
        {{"net", "x-step\u00a0hal_pi_gpio.pin-11-out"},
         "'net' requires at least one pin, none given: the signal name "
         "'x-step\u00a0hal_pi_gpio.pin-11-out' holds a character that is not ASCII (U+00A0), "
         "and halcmd splits words only at ASCII blanks"},
        {{"net", "=>"}, "net requires at least 1 arguments, 0 given"},
        {{"setp", "a", "1", "2"}, "setp requires 2 arguments, 3 given"},
        {{"linkps", "p", "=>", "s"}, ""},
        {{"delf", "f"}, ""},
        {{"delf", "f", "t", "u"}, "delf requires at most 2 arguments, 3 given"},
        {{"show"}, ""},
        {{"show", "pin", "a", "b"}, ""},
        {{"start", "now"}, "start requires 0 arguments, 1 given"},
        {{"nett", "f"}, "Unknown command 'nett'"},
        {{"x.y", "=", "1"}, ""},
        {{"x.y", "=", "1", "2"}, "Unknown command 'x.y'"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HalcmdProblem(c.tokens), c.problem) << (c.tokens.empty() ? "" : c.tokens[0]);
    }
    // waitusr is one of halcmd's commands; quit only ends a file it reads.
    EXPECT_EQ(HalcmdProblem({"waitusr", "x"}), "");
    EXPECT_EQ(HalcmdProblem({"quit"}), "Unknown command 'quit'");
}

}  // namespace
}  // namespace pimask::hal
