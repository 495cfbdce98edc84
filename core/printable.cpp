#include "core/printable.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"

namespace pimask {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The escape for a byte below 0x20, or 0 for none of its own.
char NamedEscape(unsigned char byte) {
    constexpr std::array<char, 14> kNamed{0, 0, 0, 0, 0, 0, 0, 'a', 'b', 't', 'n', 'v', 'f', 'r'};
    if (byte == 0x1B) {
        return 'e';
    }
    return byte < kNamed.size() ? kNamed[byte] : '\0';
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Characters that show as nothing or as a plain space, and those that turn
// the direction of the text: a name holding one looks like another name,
// and the direction marks could reverse the rest of a finding's line.
constexpr std::array<CodeRange, 19> kInvisible{{
    {0x00A0, 0x00A0},    // no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian selectors and vowel separator
    {0x2000, 0x200F},    // spaces, zero-width characters, direction marks
    {0x2028, 0x202F},    // line and paragraph separators, embeddings, overrides
    {0x205F, 0x206F},    // word joiner, invisible operators, isolates
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical format controls
    {0xE0000, 0xE0FFF},  // tags and variation selectors supplement
}};

bool IsInvisible(char32_t point) {
    return std::any_of(kInvisible.begin(), kInvisible.end(), [point](const CodeRange& range) {
        return point >= range.first && point <= range.last;
    });
}

// \u200b, or \U000e0001 beyond U+FFFF, as C writes a character by its number.
void AppendUnicodeEscape(std::string& out, char32_t point) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    const int digits = point > 0xFFFF ? 8 : 4;
    out += point > 0xFFFF ? "\\U" : "\\u";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[point >> shift & 0xFU];
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            if (const char named = NamedEscape(byte); named != 0) {
                out += '\\';
                out += named;
            } else {
                AppendHex(out, byte);
            }
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else {
            const std::size_t length = Utf8Length(text.substr(i));
            const bool c1Control =
                length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
            if (length != 0 && IsInvisible(CodePoint(text.substr(i), length))) {
                AppendUnicodeEscape(out, CodePoint(text.substr(i), length));
            } else if (length != 0 && !c1Control) {
                out.append(text.substr(i, length));
            } else {
                // A C1 control (U+0080 to U+009F), or a byte that is not UTF-8.
                for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
                    AppendHex(out, static_cast<unsigned char>(text[i + k]));
                }
            }
            i += std::max<std::size_t>(length, 1);
        }
    }
    return out;
}

}  // namespace pimask
