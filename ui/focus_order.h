// The order in which Tab visits the window's buttons and edit boxes.
#pragma once

#include <string_view>
#include <vector>

namespace pimask::ui {

// Object names of the 171 focus stops in Tab order; Shift+Tab runs backwards
// and both wrap around. Four groups: the dir section, the exclude section,
// the result row, the four set-all buttons.
const std::vector<std::string_view>& FocusOrder();

}  // namespace pimask::ui
