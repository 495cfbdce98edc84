#include "drivers/strtoul_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/conversions.h"

namespace pimask::drivers {

namespace {

// Whether c is a digit of the radix (8, 10 or 16).
bool IsDigitOf(char c, int radix) {
    const auto byte = static_cast<unsigned char>(c);
    switch (radix) {
        case 8:
            return c >= '0' && c <= '7';
        case 16:
            return std::isxdigit(byte) != 0;
        default:
            return std::isdigit(byte) != 0;
    }
}

int RadixOf(NumberBase base) {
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
    return fitsIn32Bits ? static_cast<std::uint32_t>(value)
                        : std::numeric_limits<std::uint32_t>::max();
}

// White space, sign and base prefix are read here; the C library then reads
// the number in that base. Giving it the base, rather than 0, keeps the
// reading the same on C libraries that also take a "0b" prefix.
StrtoulReading ReadLikeStrtoul(std::string_view text) {
    static_assert(std::numeric_limits<unsigned long long>::digits == 64);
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
        if (rest.size() > 2 && IsDigitOf(rest[2], 16)) {
            // The prefix stays: strtoull takes it once, and a second "0x"
            // after it would otherwise be read as a prefix too.
            reading.base = NumberBase::Hexadecimal;
        } else {
            // Only the "0" is a number; the "x" is left over.
            reading.base = NumberBase::Octal;
            reading.used = at + 1;
            return reading;
        }
    } else if (rest.starts_with("0")) {
        reading.base = NumberBase::Octal;
    }

    // strtoull would skip white space and take a sign again: it must start
    // on a digit or the checked hexadecimal prefix.
    const int radix = RadixOf(reading.base);
    const std::string digits(text.substr(at));  // strtoull needs the terminating NUL
    if (reading.base != NumberBase::Hexadecimal &&
        (digits.empty() || !IsDigitOf(digits.front(), radix))) {
        return StrtoulReading{};
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, radix);
    const bool overflow = errno == ERANGE;

    constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    reading.used = at + static_cast<std::size_t>(end - digits.c_str());
    reading.fitsIn32Bits = !overflow && magnitude <= kMax32;
    // On overflow strtoull gives all ones, whatever the sign.
    reading.value = overflow || !negative ? magnitude : 0 - magnitude;
    return reading;
}

}  // namespace pimask::drivers
