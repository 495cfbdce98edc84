// Reading a whole HAL file as halcmd -f and "source" read it.
#include "hal/hal_file.h"

#include <gtest/gtest.h>

namespace pimask::hal {
namespace {

using Tokens = std::vector<std::string>;

std::vector<Tokens> TokensOf(const HalText& text) {
    std::vector<Tokens> tokens;
    tokens.reserve(text.commands.size());
    for (const HalCommand& command : text.commands) {
        tokens.push_back(command.prepared.tokens);
    }
    return tokens;
}

TEST(ReadHalTextTest, BackslashAsTheVeryLastCharacterJoinsTheNextLine) {
    const std::string text =
        "loadrt hal_gpio \\\n"
        "  outputs=GPIO17\n"
        "net a b \\ \n"  // a blank after the backslash: no joining
        "# note \\\n"    // a comment goes on into the next line
        "net hidden x\n"
        "net c d\\\r\n";  // DOS line end: the backslash is not last
    const HalText read = ReadHalText(text, "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(read), (std::vector<Tokens>{{"loadrt", "hal_gpio", "outputs=GPIO17"},
                                                   {"net", "a", "b", "\\"},
                                                   {"net", "c", "d\\"}}));
    // Counted at the last physical line, as halcmd counts it.
    EXPECT_EQ(read.commands[0].firstLine, 1);
    EXPECT_EQ(read.commands[0].line, 2);
    EXPECT_EQ(read.commands[2].line, 6);
    EXPECT_EQ(read.dosLine, 6);
    // The bytes of the joined command, for rewriting it in place.
    EXPECT_EQ(text.substr(read.commands[0].begin, read.commands[0].end - read.commands[0].begin),
              "loadrt hal_gpio \\\n  outputs=GPIO17");
}

TEST(ReadHalTextTest, SourcedFilesJoinNothing) {
    const HalText read = ReadHalText("net a \\\nb\n", "s.hal", {}, ReadMode::Sourced);
    EXPECT_EQ(TokensOf(read), (std::vector<Tokens>{{"net", "a", "\\"}, {"b"}}));
}

TEST(ReadHalTextTest, QuitOrExitEndsTheFile) {
    const HalText read = ReadHalText("net a b\nQUIT\nnet c d\n", "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(read), (std::vector<Tokens>{{"net", "a", "b"}}));
    EXPECT_EQ(read.quitLine, 2);
    // In a sourced file "quit" is no command at all, and reading goes on.
    EXPECT_EQ(ReadHalText("quit\nnet c d", "s.hal", {}, ReadMode::Sourced).commands.size(), 2U);
}

TEST(ReadHalTextTest, MarksALineTooLongForHalcmd) {
    const std::string longest(kHalcmdLineLimit - 1, 'x');
    EXPECT_EQ(ReadHalText("net a\n" + longest + "\n", "f.hal", {}, ReadMode::TopLevel).longLine, 0);
    EXPECT_EQ(ReadHalText("net a\n" + longest + "x\n", "f.hal", {}, ReadMode::TopLevel).longLine,
              2);
}

TEST(ReadHalTextTest, DropsAContinuationThatEndsTheFile) {
    const HalText read = ReadHalText("net a b\nnet c \\", "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(read), (std::vector<Tokens>{{"net", "a", "b"}}));
    EXPECT_EQ(read.droppedContinuation, 2);
}

}  // namespace
}  // namespace pimask::hal
