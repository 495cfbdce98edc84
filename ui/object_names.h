// The object names of the window's edit boxes: part of the program's
// interface, as tests and tools find the boxes by them, so they never change.
// Plain C++ beside the window's other object names (the buttons' are in
// control_table.cpp and column_tables.cpp), for the core's tests name the
// boxes by them too.
#pragma once

#include <array>
#include <string_view>

#include "core/form_state.h"
#include "core/pin_table.h"

namespace pimask::ui {

// A column's two cells, one in each section's row.
struct CellNames {
    std::string_view dirCell;
    std::string_view excludeCell;
};

// The dir cells are numbered left to right, the exclude cells right to left,
// so the names are listed rather than computed. Indexed by column.
inline constexpr std::array<CellNames, kColumnCount> kCellNames{{
    {"编辑框1", "编辑框52"},   // GPIO 2
    {"编辑框2", "编辑框51"},   // GPIO 3
    {"编辑框3", "编辑框50"},   // GPIO 4
    {"编辑框4", "编辑框49"},   // GPIO 5
    {"编辑框5", "编辑框48"},   // GPIO 6
    {"编辑框6", "编辑框47"},   // GPIO 7
    {"编辑框7", "编辑框46"},   // GPIO 8
    {"编辑框8", "编辑框45"},   // GPIO 9
    {"编辑框9", "编辑框44"},   // GPIO 10
    {"编辑框10", "编辑框43"},  // GPIO 11
    {"编辑框11", "编辑框42"},  // GPIO 12
    {"编辑框12", "编辑框41"},  // GPIO 13
    {"编辑框13", "编辑框40"},  // GPIO 14
    {"编辑框14", "编辑框39"},  // GPIO 15
    {"编辑框15", "编辑框38"},  // GPIO 16
    {"编辑框16", "编辑框37"},  // GPIO 17
    {"编辑框17", "编辑框36"},  // GPIO 18
    {"编辑框18", "编辑框35"},  // GPIO 19
    {"编辑框19", "编辑框34"},  // GPIO 20
    {"编辑框20", "编辑框33"},  // GPIO 21
    {"编辑框21", "编辑框32"},  // GPIO 22
    {"编辑框22", "编辑框31"},  // GPIO 23
    {"编辑框23", "编辑框30"},  // GPIO 24
    {"编辑框24", "编辑框29"},  // GPIO 25
    {"编辑框25", "编辑框28"},  // GPIO 26
    {"编辑框26", "编辑框27"},  // GPIO 27
}};

// The object name of a section's cell in a column.
constexpr std::string_view CellName(Section section, const PinColumn& column) {
    const CellNames& names = kCellNames[Index(column)];
    return section == Section::Dir ? names.dirCell : names.excludeCell;
}

// The object name of a text box.
constexpr std::string_view BoxName(TextBox box) {
    switch (box) {
        case TextBox::DirBinary:
            return "二进制编辑框";
        case TextBox::DirDecimal:
            return "十进制编辑框";
        case TextBox::ExcludeBinary:
            return "二进制编辑框1";
        case TextBox::ExcludeDecimal:
            return "十进制编辑框1";
        case TextBox::Result:
            return "编辑框53";
    }
    return {};
}

}  // namespace pimask::ui
