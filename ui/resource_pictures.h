// Reads the program's own pictures, whose formats are known.
#pragma once

#include <QPixmap>
#include <QString>

#include "ui/window_scale.h"

namespace pimask::ui {

// The picture at resource, read as format ("PNG", "JPEG"); a null pixmap
// when it cannot be read. Only the reader of that format is loaded: Qt does
// not ask every image plugin whether it knows the file (one of them pulls
// in the whole SVG library), which would slow the start.
QPixmap ReadPicture(const QString& resource, const char* format);

// The JPEG picture at resource as a window scaled by `scale` shows it on a
// screen of devicePixelRatio device pixels per pixel. At factor 1 on a 1x
// screen that is the picture as decoded at build time (or read, for one
// the assets hold no pixels of), on a 2x screen its double-size rendering
// as shipped; otherwise its drawing is rendered afresh at the scaled size in
// device pixels, so it stays sharp. A null pixmap when the picture, or its
// drawing, cannot be read.
QPixmap ScaledPicture(const QString& resource, const WindowScale& scale, qreal devicePixelRatio);

}  // namespace pimask::ui
