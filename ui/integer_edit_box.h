// An edit box for decimal numbers: typed characters other than the digits
// and the minus sign are dropped. Pasted text is taken as it is.
#pragma once

#include <QString>

#include "ui/edit_box.h"

namespace pimask::ui {

// The typed text with every character of code 32 or above removed, except
// "0" to "9" and "-". Control characters (Backspace, shortcuts) are kept.
QString KeepIntegerTyping(const QString& typed);

class IntegerEditBox : public EditBox {
    Q_OBJECT

  public:
    using EditBox::EditBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace pimask::ui
