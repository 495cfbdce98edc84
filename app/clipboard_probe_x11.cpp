// X11 (also XWayland): the owner is asked for its TARGETS on a connection of
// the probe's own, so that Qt's event handling never sees the exchange.
#include <QClipboard>
#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "app/clipboard_probe.h"
#include "keeper/xcb_replies.h"

namespace pimask::app {

namespace {

using Clock = std::chrono::steady_clock;

// An owner that answers at all answers TARGETS within milliseconds.
constexpr std::chrono::milliseconds kAnswerWait{1000};

// Passing 0 for only_if_exists creates a name the server does not know yet, so kNoAtom comes back
// only when the request itself fails.
xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
    const keeper::XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : keeper::kNoAtom;
}

// Whether a SelectionNotify came to `window` within kAnswerWait.
bool Answered(xcb_connection_t* connection, xcb_window_t window) {
    // The deadline is fixed once, so a stream of unrelated events cannot stretch the wait.
    const Clock::time_point end = Clock::now() + kAnswerWait;
    while (true) {
        // Events already read into xcb's queue no longer make the socket readable, so the queue is
        // drained before each poll().
        while (
            const keeper::XcbPointer<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            // Owners reply through SendEvent, which sets the top bit: 159 & 0x7F gives 31,
            // SelectionNotify. A refusal arrives as the same event and counts as an answer.
            if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                keeper::As<xcb_selection_notify_event_t>(*event).requestor == window) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection) != 0) {
            return false;
        }
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The result can be ignored: after a timeout or a signal, the loop checks the queue and
        // the remaining time again.
        poll(&ready, 1, static_cast<int>(left.count()));
    }
}

}  // namespace

QString ClipboardOwnerSilence() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard()) {
        return {};
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even on failure, and it still has to be freed.
        xcb_disconnect(connection);
        return {};  // Qt's own reading says what it can
    }
    QString silence;
    const xcb_atom_t clipboard = Intern(connection, "CLIPBOARD");
    const xcb_window_t owner = keeper::SelectionOwner(connection, clipboard);
    if (owner != keeper::kNoWindow) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        // Never mapped; it exists to be the requestor that the owner's reply is addressed to.
        xcb_create_window(connection, 0, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_convert_selection(connection, window, clipboard, Intern(connection, "TARGETS"),
                              Intern(connection, "PIMASK_CLIPBOARD_PROBE"), XCB_CURRENT_TIME);
        // Without the flush the request could sit in xcb's buffer while Answered() waits out its
        // full time.
        xcb_flush(connection);
        if (!Answered(connection, window)) {
            silence = QStringLiteral(
                          "the program that holds the clipboard (X window 0x%1) does "
                          "not answer: nothing was pasted")
                          .arg(owner, 0, 16);
        }
    }
    // Closing the connection also destroys the probe's window, along with any property the owner
    // wrote on it.
    xcb_disconnect(connection);
    return silence;
}

}  // namespace pimask::app
