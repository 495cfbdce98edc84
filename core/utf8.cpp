/*
 * Scans text byte by byte for characters outside ASCII and names them for messages. Utf8Length
 * validates a sequence first, and only then may CodePoint decode it; a byte that starts no valid
 * sequence is named by its value instead.
 */
#include "core/utf8.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pimask {

namespace {

// "U+00A0": four hex digits at least, as Unicode writes code points.
std::string CodePointName(char32_t point) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits;
    // Takes the lowest hex digit first and inserts it in front, padding to four: 0xA0 gives "0",
    // "A0", "0A0", "00A0".
    for (; point != 0 || digits.size() < 4; point >>= 4) {
        digits.insert(digits.begin(), kDigits[point & 0xFU]);
    }
    return "U+" + digits;
}

std::string ByteName(unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    return std::string("the byte \\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes, or could only start an overlong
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
    // The second byte decides the remaining cases: E0 80 would be overlong, ED A0 starts the
    // surrogates at U+D800, and F4 90 would be U+110000.
    const auto second = static_cast<unsigned char>(text[1]);
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool surrogate = lead == 0xED && second >= 0xA0;
    const bool tooLarge = lead == 0xF4 && second >= 0x90;
    return overlong || surrogate || tooLarge ? 0 : length;
}

char32_t CodePoint(std::string_view text, std::size_t length) {
    // Indexed by sequence length, 1 to 4. For C2 A0 the lead leaves 0x02, and the loop adds 0x20
    // below it: 0xA0.
    constexpr std::array<unsigned char, 5> kLeadBits{0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        point = point << 6 | (static_cast<unsigned char>(text[i]) & 0x3FU);
    }
    return point;
}

std::string NonAsciiCharacters(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text.substr(i));
        std::string name =
            length == 0 ? ByteName(byte) : CodePointName(CodePoint(text.substr(i), length));
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
        // An invalid byte has length 0 but must still advance by one, or the loop would never end.
        i += std::max<std::size_t>(length, 1);
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

std::string NotAscii(const std::string& characters) {
    const bool several = characters.find(", ") != std::string::npos;
    return (several ? "characters that are not ASCII (" : "a character that is not ASCII (") +
           characters + ")";
}

}  // namespace pimask
