/*
 * Lays the rows out in two passes, because a column's width is known only once every row has been
 * measured; rows may differ in length.
 */
#include "cli/text_table.h"

#include <algorithm>

namespace pimask::cli {

std::string FormatTable(const std::vector<TextRow>& rows) {
    std::vector<std::size_t> widths;
    for (const TextRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::string text;
    for (const TextRow& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                line += "  ";
            }
            line += row[i];
            line.append(widths[i] - row[i].size(), ' ');
        }
        // For a line of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

}  // namespace pimask::cli
