// Linux desktops, X11 (also XWayland) and native Wayland: a copied text
// lives in the program that copied it.
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/keeper_hand_over.h"
#include "app/keeper_process.h"
#include "keeper/xcb_replies.h"

namespace pimask::app {

namespace {

// Starting it is quick; the bound only counts on a machine that is
// overloaded, and then the text is lost as it would be without a keeper.
constexpr std::chrono::milliseconds kKeeperAnswerWait{2000};
// How long Qt may take to read that the keeper took the clipboard: the X
// server sent that before the keeper answered, so it is a matter of reading.
constexpr int kOwnerChangeReadMs = 500;

using keeper::kNoAtom;
using keeper::kNoWindow;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const keeper::XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : kNoAtom;
}

xcb_window_t ClipboardOwner(xcb_connection_t* connection) {
    const xcb_atom_t atom = Atom(connection, "CLIPBOARD");
    if (atom == kNoAtom) {
        return kNoWindow;  // a selection nobody ever named has no owner
    }
    return keeper::SelectionOwner(connection, atom);
}

// Asked of the X server, not of Qt's record, which lags behind while no
// events are read: another program may have copied a moment ago. Every
// window of this connection carries the connection's resource id base.
bool IsOurs(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return window != kNoWindow && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

std::string KeeperProgram() {
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" PIMASK_KEEPER_RELATIVE_PATH);
    return QDir::cleanPath(path).toStdString();
}

bool StartKeeperWith(const std::string& argument) {
    const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
    return StartKeeper(KeeperProgram(), {argument},
                       std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                       kKeeperAnswerWait);
}

// Null also on the offscreen platform, which answers for X11 with no connection.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

void HandOverClipboard() {
    if (xcb_connection_t* connection = X11Connection()) {
        const xcb_window_t owner = ClipboardOwner(connection);
        if (IsOurs(connection, owner)) {
            StartKeeperWith(std::to_string(owner));
        }
        return;  // nothing copied, or something else copied since
    }
    // Native Wayland: Qt's own record, which the compositor updates as soon
    // as another program copies.
    if (QGuiApplication::platformName() == QStringLiteral("wayland") &&
        QGuiApplication::clipboard()->ownsClipboard()) {
        StartKeeperWith("--wayland");
    }
}

void KeepClipboardAfterExit() {
    HandOverClipboard();
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    // Qt hands a clipboard it believes its own to a clipboard manager as it
    // shuts down, and waits up to 5 s for one that never answers: it must
    // have read the keeper's take-over first.
    QElapsedTimer reading;
    reading.start();
    while (QGuiApplication::clipboard()->ownsClipboard() &&
           !IsOurs(connection, ClipboardOwner(connection)) &&
           reading.elapsed() < kOwnerChangeReadMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
}

}  // namespace pimask::app
