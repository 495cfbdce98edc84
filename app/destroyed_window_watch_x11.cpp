// X11 (also XWayland): the X server tells every client that watches a
// window's structure when the window is destroyed.
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstring>

#include "app/destroyed_window_watch.h"

namespace pimask::app {

DestroyedWindowWatch::DestroyedWindowWatch(const QWidget& window) : window_(window.winId()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindowWatch::~DestroyedWindowWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    // Any client can send a DestroyNotify of its own making; the server
    // marks it by the top bit of its response type (SendEvent). Only the
    // server's own, without that bit, says that the window is gone.
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type != XCB_DESTROY_NOTIFY) {
        return false;
    }
    // Every X event is 32 bytes; this one names the destroyed window.
    xcb_destroy_notify_event_t destroyed{};
    std::memcpy(&destroyed, message, sizeof destroyed);
    if (destroyed.window == window_) {
        QCoreApplication::exit(0);
    }
    return false;
}

}  // namespace pimask::app
