// X11 (also XWayland): the desktop is the root window, whatever the outputs
// show of it.
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>

#include "app/desktop_placement.h"
#include "keeper/xcb_replies.h"

namespace pimask::app {

namespace {

using Geometry = keeper::XcbPointer<xcb_get_geometry_reply_t>;

Geometry GeometryOf(xcb_connection_t* connection, xcb_drawable_t drawable) {
    return Geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, drawable), nullptr));
}

}  // namespace

void CentreWhereNoScreenIs(QWidget& window) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (std::any_of(screens.begin(), screens.end(),
                    [](const QScreen* screen) { return !screen->geometry().isEmpty(); })) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // The root of the window's own screen of the X server.
    const Geometry own = GeometryOf(connection, static_cast<xcb_window_t>(window.winId()));
    const Geometry root = own ? GeometryOf(connection, own->root) : Geometry();
    if (!root) {
        return;
    }
    // The root's size is in the X server's pixels, the window's in Qt's.
    const double ratio = window.devicePixelRatioF();
    const QSize size = window.frameGeometry().size();
    window.move(static_cast<int>((root->width / ratio - size.width()) / 2),
                static_cast<int>((root->height / ratio - size.height()) / 2));
}

}  // namespace pimask::app
