// Windows and macOS: only the program itself can destroy its window, and
// closing it ends the event loop already. The watch has nothing to do.
#include "app/destroyed_window_watch.h"

namespace pimask::app {

DestroyedWindowWatch::DestroyedWindowWatch(const QWidget& window) : window_(window.winId()) {}

DestroyedWindowWatch::~DestroyedWindowWatch() = default;

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& /*eventType*/, void* /*message*/,
                                             qintptr* /*result*/) {
    return false;
}

}  // namespace pimask::app
