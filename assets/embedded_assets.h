// The pictures, the icon and the font face that ship inside the program, so
// that it looks the same on every desktop whatever is installed there.
#pragma once

#include <QImage>
#include <QString>

namespace pimask::assets {

// Resource paths of the pictures and the window icon.
inline constexpr char kLinuxCncPicture[] = ":/pimask/pictures/linuxcnc.jpg";        // 64 x 59
inline constexpr char kRaspberryPiPicture[] = ":/pimask/pictures/raspberrypi.jpg";  // 57 x 69
inline constexpr char kAppIcon[] = ":/pimask/icons/pimask.png";  // 128 x 128, with alpha

// The two pictures at twice their size, and the drawings all of them are
// rendered from, for a window shown at another size or on a screen of more
// than one device pixel per pixel.
inline constexpr char kLinuxCncPicture2x[] = ":/pimask/pictures/linuxcnc@2x.jpg";
inline constexpr char kRaspberryPiPicture2x[] = ":/pimask/pictures/raspberrypi@2x.jpg";
inline constexpr char kLinuxCncDrawing[] = ":/pimask/drawings/linuxcnc.svg";
inline constexpr char kRaspberryPiDrawing[] = ":/pimask/drawings/raspberrypi.svg";

// The resource path of the picture at `picture` rendered at twice its size,
// and of the drawing it was rendered from; empty for other paths.
QString DoubleSizeOf(const QString& picture);
QString DrawingOf(const QString& picture);

// The picture or icon at `resource` at its own size, as its reader would
// decode it, from pixels decoded at build time: no reader and no image
// plugin is needed. Read-only; a null image for any other path.
QImage DecodedPixels(const QString& resource);

// Registers the embedded resources and the font faces (regular and bold).
// Call once, after the QGuiApplication exists. Returns the family name of
// the embedded face, or an empty string when it could not be loaded.
QString Initialise();

}  // namespace pimask::assets
