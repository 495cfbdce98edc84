// Helpers shared by the window tests.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/form_state.h"

namespace pimask::ui::test {

// Remembers what the copy button hands over.
class RecordingClipboard : public Clipboard {
  public:
    bool SetClipboardText(std::string_view text) override {
        texts.emplace_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

inline QString Name(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

template <typename Widget = QWidget>
Widget* Control(const QWidget& window, std::string_view name) {
    return window.findChild<Widget*>(Name(name));
}

// Types text into widget key by key, as a keyboard would, also characters
// that have no key of their own.
void Type(QWidget* widget, const QString& text);

// The first difference between what the window's 57 edit boxes show (text
// and, for pin cells, background) and `expected`; empty when they agree.
QString Difference(const QWidget& window, const FormState& expected);

// Puts a text and colour into every box that no command writes, so that
// each write of a command is visible afterwards.
void Scramble(FormState& form);

}  // namespace pimask::ui::test
