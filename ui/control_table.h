// Every control of the main window, in creation order: a group box comes
// before the edit box it holds.
#pragma once

#include <vector>

#include "ui/control_row.h"

namespace pimask::ui {

// The window's client area: every control lies inside it.
inline constexpr int kClientWidth = 1128;
inline constexpr int kClientHeight = 648;

const std::vector<ControlRow>& ControlTable();

// The rows that take the focus (every button and edit box), in Tab order.
std::vector<const ControlRow*> FocusOrder();

}  // namespace pimask::ui
