// send_destroy_notify WINDOW: sends WINDOW a DestroyNotify of this client's
// making (SendEvent), as if the window had been destroyed, while it is not.
// For the end-to-end test: the program must take no notice of it.
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "keeper/xcb_replies.h"

using pimask::keeper::XcbPointer;

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    char* end = nullptr;
    const unsigned long window = arguments.size() == 2 ? std::strtoul(arguments[1], &end, 0) : 0;
    if (window == 0 || *end != '\0') {
        std::fputs("usage: send_destroy_notify WINDOW\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fputs("send_destroy_notify: cannot connect to the X server\n", stderr);
        return 2;
    }
    xcb_destroy_notify_event_t destroyed{};
    destroyed.response_type = XCB_DESTROY_NOTIFY;
    destroyed.event = static_cast<xcb_window_t>(window);
    destroyed.window = static_cast<xcb_window_t>(window);
    // SendEvent always reads 32 bytes.
    std::array<char, 32> wire{};
    std::memcpy(wire.data(), &destroyed, sizeof destroyed);
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, 0, destroyed.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, wire.data());
    const XcbPointer<xcb_generic_error_t> error(xcb_request_check(connection, sent));
    xcb_disconnect(connection);
    if (error) {
        std::fprintf(stderr, "send_destroy_notify: the X server refused it (error %d)\n",
                     error->error_code);
        return 1;
    }
    return 0;
}
