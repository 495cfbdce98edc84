// X11 (also XWayland): a copied text lives in the program that copied it.
#include "app/keeper_hand_over.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/keeper_process.h"
#include "keeper/xcb_replies.h"

namespace pimask::app {

namespace {

// Starting it is quick; the bound only counts on a machine that is
// overloaded, and then the text is lost as it would be without a keeper.
constexpr std::chrono::milliseconds kKeeperAnswerWait{2000};

using keeper::kNoAtom;
using keeper::kNoWindow;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const keeper::XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : kNoAtom;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, std::string_view selection) {
    const xcb_atom_t atom = Atom(connection, selection);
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

}  // namespace

void KeepClipboardAfterExit() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;  // not on X11: offscreen, or a native Wayland session
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t owner = SelectionOwner(connection, "CLIPBOARD");
    if (!IsOurs(connection, owner)) {
        return;  // nothing copied, or something else copied since
    }
    if (SelectionOwner(connection, "CLIPBOARD_MANAGER") != kNoWindow) {
        return;  // Qt hands the text to the clipboard manager as it shuts down
    }
    const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
    StartKeeper(KeeperProgram(), {std::to_string(owner)},
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                kKeeperAnswerWait);
}

}  // namespace pimask::app
