/*
 * Makes the compiled-in resources usable and maps a picture's path to its other renderings.
 * Initialise() registers the resources first, because the font files are read from them; the two
 * lookups only search a constant table and return paths without opening anything.
 */
#include "assets/embedded_assets.h"

#include <QFontDatabase>
#include <QStringList>

// Resources compiled into a static library must be registered by hand.
static void InitResources() {
    // The macro declares a function of its own, so it has to be used outside any namespace.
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
        // The first face that loads gives the name, so the bold one stands in if the regular one
        // fails; addApplicationFont() returns -1 on failure.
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

// Matches only the normal-size path exactly; a double-size or drawing path gives nullptr.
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

}  // namespace pimask::assets
