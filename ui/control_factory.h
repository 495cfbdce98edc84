// Makes the widget that one row of the control table describes.
#pragma once

#include <QWidget>

#include "ui/control_row.h"
#include "ui/window_scale.h"

namespace pimask::ui {

// A child of parent, named, placed and styled as the row says, with its
// place, font, edges and picture scaled by `scale`.
QWidget* CreateControl(const ControlRow& control, QWidget* parent, const WindowScale& scale = {});

}  // namespace pimask::ui
