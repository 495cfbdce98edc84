// A file's text as numbered lines, each knowing the file it came from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimask::hal {

struct SourceLine {
    std::string text;   // without its "\n"; a "\r" before it is kept
    std::string path;   // the file as it was named
    int number = 0;     // counted from 1
    bool ended = true;  // false for a last line without "\n"
};

std::vector<SourceLine> SplitLines(std::string_view text, const std::string& path);

}  // namespace pimask::hal
