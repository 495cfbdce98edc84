// Makes the widget that one row of the control table describes.
#pragma once

#include <QWidget>

#include "ui/control_row.h"

namespace pimask::ui {

// A child of parent, named, placed and styled as the row says.
QWidget* CreateControl(const ControlRow& control, QWidget* parent);

}  // namespace pimask::ui
