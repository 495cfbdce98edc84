/*
 * Changes only the family of a copy of the application's font, so its size and weight stay as they
 * were.
 */
#include "ui/application_font.h"

#include <QApplication>
#include <QFont>

#include "assets/embedded_assets.h"

namespace pimask::ui {

QString UseEmbeddedFont() {
    const QString family = assets::Initialise();
    QFont font = QApplication::font();
    if (!family.isEmpty()) {
        font.setFamilies({family});
        QApplication::setFont(font);
    }
    return font.family();
}

}  // namespace pimask::ui
