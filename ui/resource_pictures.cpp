/*
 * Reads pictures from the program's resources and chooses how a JPEG is shown for a window scale
 * and pixel ratio. The cheapest source that fits is used: the pixels already decoded, a
 * double-size JPEG, or else a drawing rendered at the device size.
 */
#include "ui/resource_pictures.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

#include "assets/embedded_assets.h"

namespace pimask::ui {

namespace {

// The drawing keeps its proportions and is centred, as in the pictures
// made at build time; what it leaves uncovered stays transparent and shows
// the window's background.
QPixmap RenderDrawing(const QString& drawing, QSize pixels, qreal devicePixelRatio) {
    QImageReader reader(drawing, "svg");
    reader.setAutoDetectImageFormat(false);
    // A 100x50 drawing in 300x200 pixels becomes 300x150, drawn below 25 clear rows.
    const QSize fitted = reader.size().scaled(pixels, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) {
        return {};
    }
    // Set before reading, so the SVG is rendered at this size and not stretched afterwards.
    reader.setScaledSize(fitted);
    const QImage art = reader.read();
    if (art.isNull()) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is used further.
        QPainter painter(&image);
        painter.drawImage((pixels.width() - fitted.width()) / 2,
                          (pixels.height() - fitted.height()) / 2, art);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

}  // namespace

QPixmap ReadPicture(const QString& resource, const char* format) {
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap ScaledPicture(const QString& resource, const WindowScale& scale, qreal devicePixelRatio) {
    const QImage decoded = assets::DecodedPixels(resource);
    if (scale.isIdentity() && devicePixelRatio == 1.0) {
        return decoded.isNull() ? ReadPicture(resource, "JPEG") : QPixmap::fromImage(decoded);
    }
    if (const QString doubleSize = assets::DoubleSizeOf(resource);
        scale.isIdentity() && devicePixelRatio == 2.0 && !doubleSize.isEmpty()) {
        QPixmap picture = ReadPicture(doubleSize, "JPEG");
        // Without the ratio Qt would lay the picture out at twice its intended size.
        picture.setDevicePixelRatio(2.0);
        return picture;
    }
    QSize size = decoded.size();
    if (decoded.isNull()) {
        QImageReader picture(resource, "JPEG");
        picture.setAutoDetectImageFormat(false);
        size = picture.size();  // read from the header only
    }
    const QSize shown = scale.Size(size);
    // A width of 101 at ratio 1.5 is 151.5, rounded to 152.
    const QSize pixels(static_cast<int>(std::lround(shown.width() * devicePixelRatio)),
                       static_cast<int>(std::lround(shown.height() * devicePixelRatio)));
    return RenderDrawing(assets::DrawingOf(resource), pixels, devicePixelRatio);
}

}  // namespace pimask::ui
