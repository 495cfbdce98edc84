// The 26 columns of the two sections: five rows of controls per section whose
// names do not follow from the column index, so they are listed.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/form_state.h"
#include "core/pin_table.h"
#include "ui/control_row.h"

namespace pimask::ui {

struct ColumnNames {
    int labelX;                    // x of both number labels of the column
    std::string_view gpioLabel;    // shows the GPIO number
    std::string_view pinLabel;     // shows the header pin
    std::string_view upperButton;  // above the cell
    std::string_view lowerButton;  // below the cell
};

struct SectionColumns {
    Section section;  // whose cells the columns show
    FocusGroup focusGroup;
    int gpioLabelY;
    int pinLabelY;
    int upperButtonY;
    int cellY;
    int lowerButtonY;
    int firstButtonX;  // x of column 0's buttons; the cells start at kFirstCellX
    std::string_view upperText;
    std::string_view lowerText;
    CommandKind upperCommand;  // run with the button's own column
    CommandKind lowerCommand;
    std::array<ColumnNames, kColumnCount> columns;
};

inline constexpr int kColumnPitch = 40;
inline constexpr int kFirstCellX = 88;

const SectionColumns& DirColumns();
const SectionColumns& ExcludeColumns();

// Tab reaches a section's four conversion stops (ranks 0 to 3) before its
// columns, which it visits left to right, each from top to bottom.
inline constexpr int kFirstColumnRank = 4;

// The 5 x 26 controls of a section, as rows of the control table.
std::vector<ControlRow> ColumnControls(const SectionColumns& section);

}  // namespace pimask::ui
