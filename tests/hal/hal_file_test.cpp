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

// halcmd reads with fgets into 1024 characters: each 1023-character piece
// of a longer line is a line of its own, and one that ends in '\' is
// continued; a NUL byte ends the piece it is in.
TEST(ReadHalTextTest, ReadsLinesInPiecesAndUpToANulAsHalcmdDoes) {
    const std::string first = "net a b #" + std::string(kHalcmdLineLimit - 9, 'c');
    const HalText pieces =
        ReadHalText(first + "net c d\nnet e f\n", "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(pieces),
              (std::vector<Tokens>{{"net", "a", "b"}, {"net", "c", "d"}, {"net", "e", "f"}}));
    EXPECT_EQ(pieces.commands[1].line, 1);
    EXPECT_EQ(pieces.commands[1].piece, 1);
    const std::string continued = "net a" + std::string(kHalcmdLineLimit - 6, ' ') + "\\";
    EXPECT_EQ(TokensOf(ReadHalText(continued + "b\n", "f.hal", {}, ReadMode::TopLevel)),
              (std::vector<Tokens>{{"net", "a", "b"}}));
    // The '\' before the NUL still continues the line.
    const std::string text = std::string("net a\0 b\n", 9) + std::string("net c \\\0\nd\n", 11);
    const HalText nul = ReadHalText(text, "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(nul), (std::vector<Tokens>{{"net", "a"}, {"net", "c", "d"}}));
    ASSERT_EQ(nul.cutLines.size(), 2U);
    EXPECT_EQ(nul.cutLines[0].line, 1);
    EXPECT_EQ(nul.cutLines[0].dropped, std::string("\0 b", 3));
}

TEST(ReadHalTextTest, DropsAContinuationThatEndsTheFile) {
    const HalText read = ReadHalText("net a b\nnet c \\", "f.hal", {}, ReadMode::TopLevel);
    EXPECT_EQ(TokensOf(read), (std::vector<Tokens>{{"net", "a", "b"}}));
    EXPECT_EQ(read.droppedContinuation, 2);
}

}  // namespace
}  // namespace pimask::hal
