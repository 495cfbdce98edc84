// Every control of the main window, in creation order: a group box comes
// before the edit box it holds.
#pragma once

#include <vector>

#include "ui/control_row.h"

namespace pimask::ui {

// The window's client area: every control lies inside it.
inline constexpr int kClientWidth = 1128;
inline constexpr int kClientHeight = 648;

// The top of the second separator bar: below it, the result row and the
// footer, and no cell.
inline constexpr int kFooterTop = 560;
// Just under the exclusion cells (y 432, 20 high), the lowest row of cells.
inline constexpr int kCellsEnd = 456;

// The label under the title that says what was read into the window.
inline constexpr std::string_view kReadingNote = "标签143";

const std::vector<ControlRow>& ControlTable();

// The rows that take the focus (every button and edit box), in Tab order.
std::vector<const ControlRow*> FocusOrder();

}  // namespace pimask::ui
