/*
 * Turns arbitrary bytes into text fit to show: control characters and bytes that are not valid
 * UTF-8 become backslash escapes, and a backslash is doubled so that it cannot be taken for the
 * start of one. Printable walks the input once and classes each position by its first byte, with
 * Utf8Length deciding whether a longer sequence is copied whole.
 */
#include "cli/printable.h"

#include <algorithm>
#include <array>

namespace pimask::cli {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The escape for a byte below 0x20, or 0 for none of its own.
char NamedEscape(unsigned char byte) {
    // Indexed by the byte itself: 0x0A gives 'n', while 0x00 to 0x06 give 0 and so end up in the
    // hex form.
    constexpr std::array<char, 14> kNamed{0, 0, 0, 0, 0, 0, 0, 'a', 'b', 't', 'n', 'v', 'f', 'r'};
    if (byte == 0x1B) {
        return 'e';
    }
    return byte < kNamed.size() ? kNamed[byte] : '\0';
}

// Bytes in the UTF-8 sequence that starts at `text`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong
    // two-byte form.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // The second byte settles what the lead leaves open: E0 80 would be overlong, ED A0 a
    // surrogate, F4 90 above U+10FFFF.
    const auto second = static_cast<unsigned char>(text[1]);
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool surrogate = lead == 0xED && second >= 0xA0;
    const bool tooLarge = lead == 0xF4 && second >= 0x90;
    return overlong || surrogate || tooLarge ? 0 : length;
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
            // The length test comes first, so text[i + 1] is inside the input. U+0085, bytes C2
            // 85, is valid UTF-8 and is still escaped.
            const bool c1Control =
                length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
            if (length != 0 && !c1Control) {
                out.append(text.substr(i, length));
            } else {
                // A C1 control (U+0080 to U+009F), or a byte that is not UTF-8.
                for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
                    AppendHex(out, static_cast<unsigned char>(text[i + k]));
                }
            }
            // An invalid byte has length 0 but counts as 1, so the loop moves on and classes the
            // next byte afresh.
            i += std::max<std::size_t>(length, 1);
        }
    }
    return out;
}

}  // namespace pimask::cli
