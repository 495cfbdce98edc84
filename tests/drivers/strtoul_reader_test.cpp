#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>

#include "drivers/strtoul_reader.h"

namespace pimask::drivers {
namespace {

// The host's own strtoul is the reference for the value and the end pointer.
// The build hosts have a 64-bit unsigned long, as a 64-bit Pi does.
void ExpectSameAsStrtoul(const std::string& text) {
    static_assert(sizeof(unsigned long) == 8 || sizeof(unsigned long) == 4);
    char* end = nullptr;
    const unsigned long expected = std::strtoul(text.c_str(), &end, 0);
    const StrtoulReading reading = ReadLikeStrtoul(text);
    EXPECT_EQ(reading.used, static_cast<std::size_t>(end - text.c_str())) << '"' << text << '"';
    if constexpr (sizeof(unsigned long) == 8) {
        EXPECT_EQ(reading.value, expected) << '"' << text << '"';
    } else {
        EXPECT_EQ(reading.Value32BitSystem(), expected) << '"' << text << '"';
    }
}

TEST(ReadLikeStrtoul, AgreesWithTheCLibraryOnChosenTexts) {
    const char* const texts[] = {
        "",
        "0",
        "17",
        "+17",
        "-1",
        "-0",
        "  \t\n\v\f\r42",
        " - 5",
        "+-5",
        "--5",
        "0x13407",
        "0X1f64bf8",
        "0x",
        "0x ",
        "0xg",
        "-0x",
        "0x0x1",
        "0x1G",
        "1e3",
        "12abc",
        "0100",
        "08",
        "0777",
        "007",
        "09",
        "0.5",
        "x1",
        "+",
        "-",
        " ",
        "4294967295",
        "4294967296",
        "-4294967295",
        "-4294967296",
        "18446744073709551615",
        "18446744073709551616",
        "-18446744073709551616",
        "99999999999999999999999",
        "0xFFFFFFFFFFFFFFFF",
        "0x10000000000000000",
        "01777777777777777777777",
        "02000000000000000000000",
        "1 ",
        "5#",
        "٣",
    };
    for (const char* text : texts) {
        ExpectSameAsStrtoul(text);
    }
}

TEST(ReadLikeStrtoul, AgreesWithTheCLibraryOnRandomTexts) {
    // Characters that steer strtoul: blanks, signs, base prefixes, digits at
    // the edges of each base, and letters in and out of hexadecimal.
    const std::string alphabet = " \t+-0xX178 9afAFgG";
    std::mt19937 random(20240517);
    std::uniform_int_distribution<std::size_t> length(0, 8);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        ExpectSameAsStrtoul(text);
    }
}

TEST(ReadLikeStrtoul, TellsTheBaseItRead) {
    struct Case {
        const char* text;
        NumberBase base;
    };
    const Case cases[] = {
        {"17", NumberBase::Decimal},       {"-1", NumberBase::Decimal},
        {"0", NumberBase::Octal},          {"0100", NumberBase::Octal},
        {" -017", NumberBase::Octal},      {"0x", NumberBase::Octal},
        {"0x1F", NumberBase::Hexadecimal}, {"-0X1", NumberBase::Hexadecimal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLikeStrtoul(c.text).base, c.base) << c.text;
    }
}

// Where 32-bit and 64-bit systems part: a magnitude beyond 32 bits saturates
// on the first and keeps its low 32 bits on the second.
TEST(ReadLikeStrtoul, ReadsBeyond32BitsAsEachSystemDoes) {
    struct Case {
        const char* text;
        bool fits;
        std::uint32_t on64, on32;
    };
    const Case cases[] = {
        {"4294967295", true, 0xFFFFFFFF, 0xFFFFFFFF},
        {"-1", true, 0xFFFFFFFF, 0xFFFFFFFF},
        {"-4294967295", true, 1, 1},
        {"4294967296", false, 0, 0xFFFFFFFF},
        {"0x100000001", false, 1, 0xFFFFFFFF},
        {"-4294967296", false, 0, 0xFFFFFFFF},
        {"99999999999999999999999", false, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const StrtoulReading reading = ReadLikeStrtoul(c.text);
        EXPECT_EQ(reading.fitsIn32Bits, c.fits) << c.text;
        EXPECT_EQ(reading.Value64BitSystem(), c.on64) << c.text;
        EXPECT_EQ(reading.Value32BitSystem(), c.on32) << c.text;
    }
}

}  // namespace
}  // namespace pimask::drivers
