// On X11 another client can destroy the program's window (xdotool
// windowclose, a window manager's kill). Qt takes no notice and would run on
// with no window; while this watch lives, the event loop then ends with
// status 0, as after a normal close. A DestroyNotify that another client
// makes up and sends while the window is still there changes nothing.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace pimask::app {

class DestroyedWindowWatch : public QAbstractNativeEventFilter {
  public:
    // window: shown, so that it has its native window.
    explicit DestroyedWindowWatch(const QWidget& window);
    ~DestroyedWindowWatch() override;
    DestroyedWindowWatch(const DestroyedWindowWatch&) = delete;
    DestroyedWindowWatch& operator=(const DestroyedWindowWatch&) = delete;
    DestroyedWindowWatch(DestroyedWindowWatch&&) = delete;
    DestroyedWindowWatch& operator=(DestroyedWindowWatch&&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    WId window_;
};

}  // namespace pimask::app
