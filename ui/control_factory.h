// Makes the widget that one row of the control table describes.
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

#include "ui/control_row.h"
#include "ui/window_scale.h"

namespace pimask::ui {

QString ToQString(std::string_view text);

// The font of a row: the application font, with the row's pixel size,
// weight and slant when it gives a font; all of it at the scale's size.
QFont FontFor(const FontSpec& control, const WindowScale& scale = {});

// A child of parent, named, placed and styled as the row says, with its
// place, font, edges and picture scaled by `scale`.
QWidget* CreateControl(const ControlRow& control, QWidget* parent, const WindowScale& scale = {});

}  // namespace pimask::ui
