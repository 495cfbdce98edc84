// The pictures, the icon and the font face that ship inside the program, so
// that it looks the same on every desktop whatever is installed there.
#pragma once

#include <QString>

namespace pimask::assets {

// Resource paths of the pictures and the window icon.
inline constexpr char kLinuxCncPicture[] = ":/pimask/pictures/linuxcnc.jpg";        // 64 x 59
inline constexpr char kRaspberryPiPicture[] = ":/pimask/pictures/raspberrypi.jpg";  // 57 x 69
inline constexpr char kAppIcon[] = ":/pimask/icons/pimask.png";  // 170 x 124, with alpha

// The drawings the two pictures are rendered from, for a window shown at
// another size or on a screen of more than one device pixel per pixel.
inline constexpr char kLinuxCncDrawing[] = ":/pimask/drawings/linuxcnc.svg";
inline constexpr char kRaspberryPiDrawing[] = ":/pimask/drawings/raspberrypi.svg";

// The resource path of the drawing that the picture at `picture` was
// rendered from; empty when there is none.
QString DrawingOf(const QString& picture);

// Registers the embedded resources and the font faces (regular and bold).
// Call once, after the QGuiApplication exists. Returns the family name of
// the embedded face, or an empty string when it could not be loaded.
QString Initialise();

}  // namespace pimask::assets
