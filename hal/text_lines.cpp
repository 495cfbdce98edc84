/*
 * Cuts a text into SourceLines at each '\n', counting from 1.
 */
#include "hal/text_lines.h"

namespace pimask::hal {

std::vector<SourceLine> SplitLines(std::string_view text, const std::string& path) {
    std::vector<SourceLine> lines;
    std::size_t start = 0;
    int number = 1;
    // "a\nb\n" and "a\nb" both give two lines; only the second leaves its last line with ended
    // false.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const bool ended = end != std::string_view::npos;
        const std::size_t stop = ended ? end : text.size();
        lines.push_back({std::string(text.substr(start, stop - start)), path, number++, ended});
        start = ended ? end + 1 : text.size();
    }
    return lines;
}

}  // namespace pimask::hal
