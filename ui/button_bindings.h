// Which command each of the window's 114 buttons runs.
#pragma once

#include <string_view>
#include <vector>

#include "core/command.h"

namespace pimask::ui {

struct ButtonBinding {
    std::string_view button;  // object name
    Command command;
};

const std::vector<ButtonBinding>& ButtonBindings();

}  // namespace pimask::ui
