/*
 * Decodes one picture straight through the named reader, with format detection switched off
 * beforehand.
 */
#include "ui/picture_file.h"

#include <QImageReader>

namespace pimask::ui {

QPixmap ReadPicture(const QString& resource, const char* format) {
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace pimask::ui
