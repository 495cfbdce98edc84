// selection_owner NAME: prints the window that owns the X selection NAME on
// $DISPLAY, as 0x..., or "none". For the end-to-end test, which waits for a
// clipboard manager to own CLIPBOARD_MANAGER before it goes on.
// selection_owner --hold NAME: owns NAME with a window of its own, prints
// "held" and then answers no request, as a clipboard manager that claims
// CLIPBOARD_MANAGER and never saves anything; runs until it is ended.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "keeper/xcb_replies.h"

using pimask::keeper::XcbPointer;

namespace {

int Hold(xcb_connection_t* connection, xcb_atom_t selection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, 0, window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    const XcbPointer<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner != window) {
        std::fputs("selection_owner: could not take the selection\n", stderr);
        return 2;
    }
    std::puts("held");
    std::fflush(stdout);
    // Requests are read and dropped, unanswered.
    while (const XcbPointer<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    const bool hold = arguments.size() == 3 && std::strcmp(arguments[1], "--hold") == 0;
    if (arguments.size() != 2 && !hold) {
        std::fputs("usage: selection_owner NAME | selection_owner --hold NAME\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fputs("selection_owner: cannot connect to the X server\n", stderr);
        return 2;
    }
    const char* name = arguments[hold ? 2 : 1];
    const XcbPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (hold && atom) {
        const int status = Hold(connection, atom->atom);
        xcb_disconnect(connection);
        return status;
    }
    const XcbPointer<xcb_get_selection_owner_reply_t> owner(
        atom ? xcb_get_selection_owner_reply(
                   connection, xcb_get_selection_owner(connection, atom->atom), nullptr)
             : nullptr);
    xcb_disconnect(connection);
    if (!owner) {
        std::fputs("selection_owner: the X server gave no answer\n", stderr);
        return 2;
    }
    if (owner->owner == XCB_WINDOW_NONE) {
        std::puts("none");
    } else {
        std::printf("0x%x\n", owner->owner);
    }
    return 0;
}
