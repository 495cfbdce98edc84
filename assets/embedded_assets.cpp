/*
 * Makes the embedded font usable and answers lookups about the embedded pictures. Initialise
 * registers the compiled-in resources, then loads the font faces from them. The lookups compare a
 * resource path with constant tables, one giving paths of other renderings, the other pixels
 * already decoded, so they open no resource themselves.
 */
#include "assets/embedded_assets.h"

#include <QFontDatabase>
#include <QStringList>

#include "assets/decoded_picture.h"

// Resources compiled into a static library must be registered by hand.
static void InitResources() {
    // The macro declares a function at the point of use, so it must stay outside any namespace or
    // the link fails.
    Q_INIT_RESOURCE(pimask_assets);
}

namespace pimask::assets {

QString Initialise() {
    InitResources();
    QString family;
    for (const char* path :
         {":/pimask/fonts/pimask-regular.otf", ":/pimask/fonts/pimask-bold.otf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed load gives id -1. The first face that loads names the family, so bold's name is
        // returned if regular fails.
        if (id >= 0 && !families.isEmpty() && family.isEmpty()) {
            family = families.first();
        }
    }
    return family;
}

namespace {

struct Renderings {
    const char* picture;
    const char* doubleSize;
    const char* drawing;
};

constexpr Renderings kPictures[] = {
    {kLinuxCncPicture, kLinuxCncPicture2x, kLinuxCncDrawing},
    {kRaspberryPiPicture, kRaspberryPiPicture2x, kRaspberryPiDrawing},
};

struct Decoded {
    const char* resource;
    const DecodedPicture* picture;
};

constexpr Decoded kDecoded[] = {
    {kLinuxCncPicture, &kLinuxCncPixels},
    {kRaspberryPiPicture, &kRaspberryPiPixels},
    {kAppIcon, &kAppIconPixels},
};

// Matches only the normal-size path; a double-size or drawing path gives null.
const Renderings* Find(const QString& picture) {
    for (const Renderings& renderings : kPictures) {
        if (picture == QLatin1String(renderings.picture)) {
            return &renderings;
        }
    }
    return nullptr;
}

}  // namespace

QString DoubleSizeOf(const QString& picture) {
    const Renderings* found = Find(picture);
    return found == nullptr ? QString() : QString::fromLatin1(found->doubleSize);
}

QString DrawingOf(const QString& picture) {
    const Renderings* found = Find(picture);
    return found == nullptr ? QString() : QString::fromLatin1(found->drawing);
}

QImage DecodedPixels(const QString& resource) {
    for (const Decoded& decoded : kDecoded) {
        if (resource == QLatin1String(decoded.resource)) {
            // Rows are packed without padding, four bytes a pixel: a width of 57 gives a stride of
            // 228 bytes.
            const DecodedPicture& picture = *decoded.picture;
            // The image reads the constant pixels in place.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
            return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                          picture.height, qsizetype{picture.width} * 4, picture.format);
        }
    }
    return {};
}

}  // namespace pimask::assets
