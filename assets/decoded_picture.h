// A picture decoded at build time (by pimask_render_svg --pixels), so that
// showing it needs no image reader at start.
#pragma once

#include <QImage>

#include <cstdint>

namespace pimask::assets {

struct DecodedPicture {
    int width;
    int height;
    QImage::Format format;        // a 32-bit one, as the file's reader gave it
    const std::uint32_t* pixels;  // width x height, row after row
};

// The pictures at their own size and the icon (assets/CMakeLists.txt).
extern const DecodedPicture kLinuxCncPixels;
extern const DecodedPicture kRaspberryPiPixels;
extern const DecodedPicture kAppIconPixels;

}  // namespace pimask::assets
