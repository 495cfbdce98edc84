// Reads the program's own pictures, whose formats are known.
#pragma once

#include <QPixmap>
#include <QString>

namespace pimask::ui {

// The picture at resource, read as format ("PNG", "JPEG"); a null pixmap
// when it cannot be read. Only the reader of that format is loaded: Qt does
// not ask every image plugin whether it knows the file (one of them pulls
// in the whole SVG library), which would slow the start.
QPixmap ReadPicture(const QString& resource, const char* format);

}  // namespace pimask::ui
