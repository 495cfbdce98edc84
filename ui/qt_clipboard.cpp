#include "ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pimask::ui {

bool QtClipboard::SetClipboardText(std::string_view text) {
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QGuiApplication::clipboard()->setText(qtext, QClipboard::Clipboard);
    return true;  // Qt waits for nothing and has nothing to report
}

}  // namespace pimask::ui
