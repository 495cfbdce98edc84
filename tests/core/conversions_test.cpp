/*
 * Pins down the three text and number conversions, with the accepted input on one side and the
 * result on the other. TextToInteger is lenient: it skips leading blanks, takes one sign, stops at
 * the first character that is not a digit and wraps at 32 bits. BitStringToInteger is strict: the
 * whole text must be 1 to 32 binary digits, or the result is 0. IntegerToText covers the way back
 * to decimal text.
 */
#include "core/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pimask {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Full-width forms, as UTF-8.
const std::string kFullZero = "\xEF\xBC\x90";
const std::string kFullTwo = "\xEF\xBC\x92";
const std::string kFullFour = "\xEF\xBC\x94";
const std::string kFullFive = "\xEF\xBC\x95";
const std::string kFullOne = "\xEF\xBC\x91";
const std::string kFullPlus = "\xEF\xBC\x8B";
const std::string kFullMinus = "\xEF\xBC\x8D";
// Counts as a leading blank just as an ASCII space does, so this followed by a full-width 5 reads
// as 5.
const std::string kIdeographicSpace = "\xE3\x80\x80";

TEST(TextToInteger, ReadsLikeTheDecimalBoxesExpect) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Values wrap modulo 2^32 instead of stopping at a limit: 4294967297 - 4294967296 = 1, and
    // 99999999999 leaves 1215752191 after 23 wraps. Split literals such as "\x80" "2" keep the
    // digit from being read as part of the hex escape, and the explicit length 3 keeps the text
    // after the zero byte.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"0x1A", 0},
        {"- 7", 0},
        {"+-7", 0},
        {"42", 42},
        {" 42", 42},
        {"42 ", 42},
        {"\t42", 42},
        {"\n\v\f\r 42", 42},
        {"042", 42},
        {"+7", 7},
        {"-7", -7},
        {"12abc", 12},
        {"3.9", 3},
        {"1e3", 1},
        {kFullFour + kFullTwo, 42},
        {kFullMinus + kFullFive, -5},
        {kFullPlus + "7", 7},
        {kIdeographicSpace + kFullFive, 5},
        {"4" + kFullTwo + "x", 42},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},
        {"4294967295", -1},
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
        {"-2147483649", 2147483647},
        {"99999999999", 1215752191},
        // Other characters, one byte or several, end the number.
        {"1\xE4\xB8\x80"
         "2",
         1},  // CJK "one" between digits
        {"\xEF\xBC\x9A"
         "5",
         0},              // full-width colon is not a digit
        {"\xEF\xBC", 0},  // truncated UTF-8
        {std::string("7\0"
                     "8",
                     3),
         7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TextToInteger, LongInputsWrapAndStayLinear) {
    // A megabyte of "9"s: (10^n - 1) mod 2^32, worked out step by step.
    const std::string nines(1 << 20, '9');
    // Unsigned arithmetic wraps by definition, where a signed overflow would be undefined. From 32
    // digits on, 10^n is a multiple of 2^32, so the value settles at 4294967295 and the cast below
    // makes it -1.
    std::uint32_t expected = 0;
    for (std::size_t i = 0; i < nines.size(); ++i) {
        expected = expected * 10u + 9u;
    }
    EXPECT_EQ(TextToInteger(nines), static_cast<std::int32_t>(expected));
    EXPECT_EQ(TextToInteger(std::string(1 << 20, ' ') + "5"), 5);
}

TEST(IntegerToText, WritesLikePercentD) {
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(-1), "-1");
    EXPECT_EQ(IntegerToText(42), "42");
    EXPECT_EQ(IntegerToText(2147483647), "2147483647");
    // The smallest value has no positive counterpart in 32 bits, so simply negating it before
    // printing would overflow.
    EXPECT_EQ(IntegerToText(INT32_MIN), "-2147483648");
}

TEST(BitStringToInteger, ReadsOneToThirtyTwoDigits) {
    struct Case {
        std::string text;
        std::uint32_t value;
    };
    // A 0 may mean zero or refused text; the result alone does not tell them apart. Unlike in
    // TextToInteger, full-width digits and surrounding blanks are refused.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"1", 1},
        {"101", 5},
        {"00101", 5},
        {" 101", 0},
        {"101 ", 0},
        {"10 1", 0},
        {"102", 0},
        {"-101", 0},
        {kFullOne + kFullZero + kFullOne, 0},
        {"1\xE4\xB8\x80", 0},
        {Repeat("0", 32), 0},
        {Repeat("1", 31), 2147483647u},
        {"0" + Repeat("1", 31), 2147483647u},
        {Repeat("1", 32), 0xFFFFFFFFu},
        {"1" + Repeat("0", 31), 0x80000000u},
        {Repeat("1", 26), 67108863u},
        {"1" + Repeat("0", 26), 67108864u},
        {Repeat("1", 33), 0},
        {Repeat("0", 33), 0},
        {Repeat("0", 34), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitStringToInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace pimask
