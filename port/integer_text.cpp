/*
 * Reads a whole word as a decimal int with std::from_chars; a leading minus counts, a leading plus
 * or an overflow gives nothing.
 */
#include "port/integer_text.h"

#include <charconv>

namespace pimask::port {

std::optional<int> ReadInteger(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace pimask::port
