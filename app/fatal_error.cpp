/*
 * Words the fatal error messages and shows them in a modal box.
 */
#include "app/fatal_error.h"

#include <QMessageBox>

namespace pimask::app {

namespace {

QString Intro() {
    return QStringLiteral("An error occurred while running pimask: ");
}

}  // namespace

// The step is a clause without its full stop: "x failed" ends up as "An error occurred while
// running pimask: x failed."
QString StepFailedMessage(const QString& step) {
    return Intro() + step + u'.';
}

QString OutOfMemoryMessage(std::size_t bytes) {
    // Qt's own containers allocate with malloc and report no size.
    if (bytes == 0) {
        return Intro() + QStringLiteral("memory could not be obtained.");
    }
    return Intro() + QStringLiteral("%1 bytes of memory could not be obtained.").arg(bytes);
}

void ShowFatalError(const QString& message) {
    QMessageBox::critical(nullptr, QStringLiteral("pimask"), message);
}

}  // namespace pimask::app
