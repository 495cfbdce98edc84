#include "ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/qt_text.h"

namespace pimask::ui {

bool QtClipboard::SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard);
    return true;  // Qt waits for nothing and has nothing to report
}

}  // namespace pimask::ui
