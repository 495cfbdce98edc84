#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/window_placement.h"
#include "keeper/xcb_replies.h"
#include "ui/window_scale.h"

namespace pimask::app {

namespace {

// A window manager answers at once; one that does not is not waited for
// longer than a person would notice.
constexpr std::chrono::milliseconds kExtentsWait{300};
constexpr std::chrono::milliseconds kExtentsPoll{5};

// The atoms of the window manager's query, interned in one round trip.
struct Atoms {
    xcb_atom_t supportingWmCheck = keeper::kNoAtom;
    xcb_atom_t supported = keeper::kNoAtom;
    xcb_atom_t frameExtents = keeper::kNoAtom;
    xcb_atom_t requestFrameExtents = keeper::kNoAtom;
};

Atoms InternAtoms(xcb_connection_t* connection) {
    Atoms atoms;
    const std::array<std::pair<std::string_view, xcb_atom_t*>, 4> names{{
        {"_NET_SUPPORTING_WM_CHECK", &atoms.supportingWmCheck},
        {"_NET_SUPPORTED", &atoms.supported},
        {"_NET_FRAME_EXTENTS", &atoms.frameExtents},
        {"_NET_REQUEST_FRAME_EXTENTS", &atoms.requestFrameExtents},
    }};
    // Every request goes out before the first reply is waited for.
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i].first;
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const keeper::XcbPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (reply) {
            *names[i].second = reply->atom;
        }
    }
    return atoms;
}

// The values of a 32-bit property (empty when it is unset).
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type) {
    constexpr std::uint32_t kMostValues = 4096;
    const keeper::XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, kMostValues),
        nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const std::span<const std::uint32_t> values(
        static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4);
    return {values.begin(), values.end()};
}

struct WindowManager {
    bool running = false;
    bool tellsFrameExtents = false;    // announces _NET_FRAME_EXTENTS
    bool answersFrameRequest = false;  // and _NET_REQUEST_FRAME_EXTENTS
};

// A window manager names its check window on the root window (EWMH); what
// it announces is read only when one does.
WindowManager FindWindowManager(xcb_connection_t* connection, xcb_window_t root,
                                const Atoms& atoms) {
    WindowManager manager;
    manager.running = !Values(connection, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW).empty();
    if (!manager.running) {
        return manager;
    }
    const std::vector<std::uint32_t> supported =
        Values(connection, root, atoms.supported, XCB_ATOM_ATOM);
    const auto announces = [&supported](xcb_atom_t atom) {
        return atom != keeper::kNoAtom && std::ranges::find(supported, atom) != supported.end();
    };
    manager.tellsFrameExtents = announces(atoms.frameExtents);
    manager.answersFrameRequest = announces(atoms.requestFrameExtents);
    return manager;
}

// Asks the window manager for the frame it will put around WINDOW, not yet
// mapped, and waits for the answer (left, right, top, bottom).
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t root,
                                     xcb_window_t window, const Atoms& atoms) {
    const xcb_atom_t extents = atoms.frameExtents;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atoms.requestFrameExtents;
    // SendEvent always reads 32 bytes, the size of this event.
    std::array<char, 32> wire{};
    std::memcpy(wire.data(), &request, sizeof request);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   wire.data());
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + kExtentsWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<std::uint32_t> sides =
            Values(connection, window, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4) {
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                            static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        }
        std::this_thread::sleep_for(kExtentsPoll);
    }
    return std::nullopt;
}

}  // namespace

void PlaceFrameOnScreen(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers for X11 too, with no connection.
    xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
    const QScreen* screen = window.screen();
    if (connection == nullptr || screen == nullptr || screen->geometry().isEmpty()) {
        return;  // where no screen has an area, the desktop's centre holds
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Atoms atoms = InternAtoms(connection);
    const WindowManager manager = FindWindowManager(connection, root, atoms);
    if (!manager.running) {
        return;  // the window is its own frame: its place holds
    }
    if (!manager.tellsFrameExtents) {
        // Without an explicit position Qt asks for none (no PPosition).
        window.setAttribute(Qt::WA_Moved, false);
        return;
    }
    if (!manager.answersFrameRequest) {
        return;  // the standard frame's place is the best guess
    }
    const auto id = static_cast<xcb_window_t>(window.winId());  // creates the X window
    if (const std::optional<QMargins> frame = FrameExtents(connection, root, id, atoms)) {
        const QPoint framePlace = ui::CentredFramePlace(
            window.size().grownBy(*frame), screen->geometry(), screen->availableGeometry());
        // The client area's place, which the frame is then put around.
        window.setGeometry(QRect(framePlace + QPoint(frame->left(), frame->top()), window.size()));
    }
}

}  // namespace pimask::app
