// Helpers for the tests that run the tool as a function.
#pragma once

#include <string>

#include "cli/run.h"

namespace pimask::cli {

// The first line of stdout: the load line of encode.
inline std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

inline bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

}  // namespace pimask::cli
