#include "app/hand_over_on_close.h"

#include <QEvent>

#include "app/keeper_hand_over.h"

namespace pimask::app {

HandOverOnClose::HandOverOnClose(QObject& window) {
    window.installEventFilter(this);
}

bool HandOverOnClose::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::Close) {
        HandOverClipboard();
    }
    return false;  // the window closes as it would without the filter
}

}  // namespace pimask::app
