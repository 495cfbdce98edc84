/*
 * Joins, quotes and trims text; joining and quoting build new strings, while trimming returns a
 * view into the caller's text, which must outlive it.
 */
#include "core/text.h"

namespace pimask {

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string joined;
    for (const std::string& item : items) {
        if (!joined.empty()) {
            joined.append(separator);
        }
        joined.append(item);
    }
    return joined;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // Some other character exists here, so the last position is valid: " a b " has first 1 and
    // last 3, length 3.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace pimask
