#include "embedded_assets.h"

#include <QFontDatabase>
#include <QStringList>

// Resources compiled into a static library must be registered by hand.
static void InitResources() {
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
        if (id >= 0 && !families.isEmpty() && family.isEmpty()) {
            family = families.first();
        }
    }
    return family;
}

QString DrawingOf(const QString& picture) {
    struct Rendering {
        const char* picture;
        const char* drawing;
    };
    static constexpr Rendering kRenderings[] = {
        {kLinuxCncPicture, kLinuxCncDrawing},
        {kRaspberryPiPicture, kRaspberryPiDrawing},
    };
    for (const Rendering& rendering : kRenderings) {
        if (picture == QLatin1String(rendering.picture)) {
            return QString::fromLatin1(rendering.drawing);
        }
    }
    return {};
}

}  // namespace pimask::assets
