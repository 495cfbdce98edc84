// The hand-over to the clipboard keeper at the moment the window closes.
#pragma once

#include <QObject>

namespace pimask::app {

// Hands the clipboard over as the watched window is about to close: while
// it still exists and has the focus, which a compositor's X window manager
// requires of a program taking the clipboard (wlroots lets an X client
// take it only while an X window has the focus). Both Esc and the window
// manager's close button close the window through its close event.
class HandOverOnClose : public QObject {
  public:
    // Qt drops the filter by itself when this object goes first.
    explicit HandOverOnClose(QObject& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pimask::app
