/*
 * Reads a number from text as C's strtoul does with base 0, and reports the base, the characters
 * used and whether the magnitude fits in 32 bits. ReadLikeStrtoul skips space, takes a sign, picks
 * the base from the prefix and gathers digits in 64 bits; Value32BitSystem derives the 32-bit
 * result from that same reading.
 */
#include "strtoul_reader.h"

#include <limits>
#include <optional>

namespace pimask::cli {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of c as a digit of the base, or nothing when it is not one.
std::optional<unsigned> DigitValue(char c, unsigned radix) {
    // The radix itself is no digit, so other characters fail the same test as digits that are too
    // large, such as 8 in octal.
    unsigned digit = radix;
    if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a') + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<unsigned>(c - 'A') + 10;
    }
    if (digit >= radix) {
        return std::nullopt;
    }
    return digit;
}

unsigned RadixOf(NumberBase base) {
    switch (base) {
        case NumberBase::Octal:
            return 8;
        case NumberBase::Hexadecimal:
            return 16;
        case NumberBase::Decimal:
            break;
    }
    return 10;
}

}  // namespace

std::uint32_t StrtoulReading::Value32BitSystem() const {
    // The cast keeps the low 32 bits: "-1" is held as 2^64 - 1 and gives 0xFFFFFFFF.
    return fitsIn32Bits ? static_cast<std::uint32_t>(value)
                        : std::numeric_limits<std::uint32_t>::max();
}

StrtoulReading ReadLikeStrtoul(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    StrtoulReading reading;
    const auto rest = text.substr(at);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        // The prefix counts only before a hex digit: "0x1F" is hexadecimal, "0xg" is just 0.
        if (rest.size() > 2 && DigitValue(rest[2], 16)) {
            reading.base = NumberBase::Hexadecimal;
            at += 2;
        } else {
            // Only the "0" is a number; the "x" is left over.
            reading.base = NumberBase::Octal;
            reading.used = at + 1;
            return reading;
        }
    } else if (rest.starts_with("0")) {
        // The 0 is not skipped, so "0" alone still has a digit.
        reading.base = NumberBase::Octal;
    }

    const unsigned radix = RadixOf(reading.base);
    constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
    constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t magnitude = 0;
    bool overflow = false;
    const std::size_t firstDigit = at;
    for (; at < text.size(); ++at) {
        const auto digit = DigitValue(text[at], radix);
        if (!digit) {
            break;
        }
        // Tested before multiplying, since unsigned arithmetic wraps silently. For
        // 18446744073709551616 the last digit 6 allows at most 1844674407370955160, and the
        // magnitude is one more. The loop goes on, so the remaining digits still count as used.
        if (magnitude > (kMax64 - *digit) / radix) {
            overflow = true;
        } else {
            magnitude = magnitude * radix + *digit;
        }
    }
    if (at == firstDigit) {
        return StrtoulReading{};
    }

    reading.used = at;
    reading.fitsIn32Bits = !overflow && magnitude <= kMax32;
    if (overflow) {
        reading.value = kMax64;
    } else {
        // Negation wraps modulo 2^64, while an overflow gives the maximum whatever the sign.
        reading.value = negative ? 0 - magnitude : magnitude;
    }
    return reading;
}

}  // namespace pimask::cli
