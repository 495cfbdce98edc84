// selection_owner NAME: prints the window that owns the X selection NAME on
// $DISPLAY, as 0x..., or "none". For the end-to-end test, which waits for a
// clipboard manager to own CLIPBOARD_MANAGER before it goes on.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "keeper/xcb_replies.h"

using pimask::keeper::XcbPointer;

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 2) {
        std::fputs("usage: selection_owner NAME\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fputs("selection_owner: cannot connect to the X server\n", stderr);
        return 2;
    }
    const char* name = arguments[1];
    const XcbPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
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
