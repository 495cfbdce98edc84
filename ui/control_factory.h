// Makes the widget that one row of the control table describes.
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

#include "ui/control_row.h"

namespace pimask::ui {

QString ToQString(std::string_view text);

// The font of a row: the application font, with the row's pixel size,
// weight and slant when it gives a font.
QFont FontFor(const FontSpec& control);

// A child of parent, named, placed and styled as the row says.
QWidget* CreateControl(const ControlRow& control, QWidget* parent);

}  // namespace pimask::ui
