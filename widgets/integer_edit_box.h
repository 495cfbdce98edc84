// An edit box for decimal numbers: typed characters other than the digits
// and the minus sign are dropped. Pasted text is taken as it is.
#pragma once

#include <QString>

#include "widgets/edit_box.h"

namespace pimask::widgets {

class IntegerEditBox : public EditBox {
    Q_OBJECT

  public:
    using EditBox::EditBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace pimask::widgets
