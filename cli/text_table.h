// Plain text for the terminal: tables with columns padded to their widest
// cell, two blanks apart, no blanks at the end of a line; joined lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimask::cli {

using TextRow = std::vector<std::string>;

// One line per row, each ending in "\n". Widths count bytes: every cell the
// tool prints is ASCII.
std::string FormatTable(const std::vector<TextRow>& rows);

// The items with the separator between them: "GPIO17,GPIO18".
std::string Join(const std::vector<std::string>& items, std::string_view separator);

}  // namespace pimask::cli
