/*
 * Compares the window named in each X DestroyNotify with the id read at construction and, on a
 * match, asks the event loop to end. The constructor registers the filter with the application and
 * the destructor takes it out, so the application must exist at both moments.
 */
#include "app/destroyed_window_watch.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>

#ifdef PIMASK_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace pimask::app {

DestroyedWindowWatch::DestroyedWindowWatch(const QWidget& window) : window_(window.winId()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindowWatch::~DestroyedWindowWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
#ifdef PIMASK_WITH_XCB
    // The type name tells what message points to; under any other name the cast below would read a
    // foreign structure.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    constexpr std::uint8_t kSentByAClient = 0x80;
    if ((event->response_type & ~kSentByAClient) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    // Every X event is 32 bytes; this one names the destroyed window.
    xcb_destroy_notify_event_t destroyed{};
    std::memcpy(&destroyed, message, sizeof destroyed);
    if (destroyed.window == window_) {
        QCoreApplication::exit(0);
    }
#else
    // Elsewhere only the program itself can destroy its window.
    static_cast<void>(eventType);
    static_cast<void>(message);
#endif
    // False lets Qt handle the event as well, even after a match.
    return false;
}

}  // namespace pimask::app
