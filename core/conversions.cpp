#include "core/conversions.h"

#include <array>
#include <charconv>
#include <system_error>

namespace pimask {

std::uint32_t BitStringToInteger(std::string_view text) {
    if (text.empty() || text.size() > 32) {
        return 0;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 2);
    // Anything but binary digits, all the way through, reads as 0.
    return error == std::errc{} && stop == end ? value : 0;
}

namespace {

// Reads one character at `pos`, folding the full-width forms that the decimal
// reader accepts into ASCII. Returns the ASCII character (or 0 for anything
// else) and advances `pos` past the character's bytes.
char NextFolded(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t left = text.size() - pos;
    if (left >= 3 && byte(pos) == 0xEF && byte(pos + 1) == 0xBC) {
        const unsigned char third = byte(pos + 2);
        if (third >= 0x90 && third <= 0x99) {  // U+FF10..U+FF19, full-width digits
            pos += 3;
            return static_cast<char>('0' + (third - 0x90));
        }
        if (third == 0x8B || third == 0x8D) {  // U+FF0B plus, U+FF0D hyphen-minus
            pos += 3;
            return third == 0x8B ? '+' : '-';
        }
    }
    if (left >= 3 && byte(pos) == 0xE3 && byte(pos + 1) == 0x80 && byte(pos + 2) == 0x80) {
        pos += 3;  // U+3000, ideographic space
        return ' ';
    }
    const char c = text[pos];
    ++pos;
    return (static_cast<unsigned char>(c) < 0x80) ? c : '\0';
}

}  // namespace

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::int32_t TextToInteger(std::string_view text) {
    std::size_t pos = 0;
    char c = '\0';
    bool more = false;
    const auto next = [&] {
        more = pos < text.size();
        c = more ? NextFolded(text, pos) : '\0';
    };

    next();
    while (more && IsCSpace(c)) {
        next();
    }
    bool negative = false;
    if (more && (c == '+' || c == '-')) {
        negative = c == '-';
        next();
    }
    std::uint32_t value = 0;  // unsigned, so overflow wraps instead of being undefined
    while (more && c >= '0' && c <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        next();
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);  // two's complement (guaranteed since C++20)
}

std::string IntegerToText(std::int32_t value) {
    std::array<char, 12> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace pimask
