// Plain text for the terminal: tables with columns padded to their widest
// cell, two blanks apart, no blanks at the end of a line.
#pragma once

#include <string>
#include <vector>

namespace pimask::cli {

using TextRow = std::vector<std::string>;

// One line per row, each ending in "\n". Widths count bytes: every cell the
// tool prints is ASCII.
std::string FormatTable(const std::vector<TextRow>& rows);

}  // namespace pimask::cli
