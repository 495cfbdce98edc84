#include "keeper/text_targets.h"

#include <cstddef>
#include <cstdint>

namespace pimask::keeper {

namespace {

// Length of the UTF-8 sequence that starts with LEAD, 0 for a byte that
// cannot start one.
std::size_t SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string Latin1FromUtf8(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[at]);
        std::size_t length = SequenceLength(lead);
        for (std::size_t next = 1; next < length; ++next) {
            if (at + next >= utf8.size() ||
                !IsContinuation(static_cast<std::uint8_t>(utf8[at + next]))) {
                length = 0;  // cut short: only the lead byte is replaced
                break;
            }
        }
        if (length == 1) {
            latin1.push_back(static_cast<char>(lead));
        } else if (length == 2 && lead <= 0xC3) {
            // U+0080 to U+00FF: the two bytes carry the Latin-1 code.
            const auto low = static_cast<std::uint8_t>(utf8[at + 1]) & 0x3Fu;
            latin1.push_back(static_cast<char>(((lead & 0x03u) << 6) | low));
        } else {
            latin1.push_back('?');
        }
        at += length == 0 ? 1 : length;
    }
    return latin1;
}

}  // namespace pimask::keeper
