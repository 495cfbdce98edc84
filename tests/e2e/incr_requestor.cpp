// incr_requestor COUNT: asks the CLIPBOARD's owner on $DISPLAY for its text
// COUNT times at once, each into a property of its own on one window, and
// leaves every transfer at its start (the owner announced INCR). Then it
// asks for the next piece of the first and of the last. The owner answers
// in order, so once the last one's piece is there, the first one's is there
// too, unless the owner let go of it. Prints "first held" or "first dropped".
//
// incr_requestor --pause-at FILE: one INCR transfer, read as a slow reader
// reads it: after the first piece it prints "under way" and waits until
// FILE exists, then takes the rest. Prints the number of bytes it got; a
// piece that does not come within 10 s ends it with status 1.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "keeper/xcb_replies.h"

using pimask::keeper::As;
using pimask::keeper::XcbPointer;

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    const XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : pimask::keeper::kNoAtom;
}

// The type of the property, XCB_ATOM_NONE when it is not there.
xcb_atom_t PropertyType(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 0),
        nullptr));
    return reply ? reply->type : pimask::keeper::kNoAtom;
}

int Fail(const char* why) {
    std::fprintf(stderr, "incr_requestor: %s\n", why);
    return 1;
}

// The next event, or nullptr when none comes within 10 s.
XcbPointer<xcb_generic_event_t> NextEvent(xcb_connection_t* connection) {
    for (int waited = 0; waited < 100; ++waited) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            return XcbPointer<xcb_generic_event_t>(event);
        }
        if (xcb_connection_has_error(connection) != 0) {
            break;
        }
        pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&server, 1, 100);
    }
    return XcbPointer<xcb_generic_event_t>(nullptr);
}

// The property's bytes, deleted as it is read: that asks for the next piece.
std::string TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window, property, XCB_ATOM_ANY, 0, 1U << 24),
        nullptr));
    xcb_flush(connection);
    if (!reply) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

int PauseAt(xcb_connection_t* connection, xcb_window_t window, const std::string& file) {
    const xcb_atom_t property = Atom(connection, "PIMASK_TEST_SLOW_TRANSFER");
    xcb_convert_selection(connection, window, Atom(connection, "CLIPBOARD"),
                          Atom(connection, "UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::size_t got = 0;
    bool started = false;
    bool paused = false;
    while (true) {
        const XcbPointer<xcb_generic_event_t> event = NextEvent(connection);
        if (!event) {
            std::printf("%zu\n", got);
            return Fail("the next piece did not come within 10 s");
        }
        const auto type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_NOTIFY) {
            if (As<xcb_selection_notify_event_t>(*event).property != property) {
                return Fail("the owner refused the text");
            }
            TakeProperty(connection, window, property);  // INCR and the size
            started = true;
            continue;
        }
        if (type != XCB_PROPERTY_NOTIFY || !started) {
            continue;
        }
        const auto notify = As<xcb_property_notify_event_t>(*event);
        if (notify.atom != property || notify.state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        if (!paused) {
            std::puts("under way");
            std::fflush(stdout);
            while (access(file.c_str(), F_OK) != 0) {
                usleep(20000);
            }
            paused = true;
        }
        const std::string piece = TakeProperty(connection, window, property);
        if (piece.empty()) {
            std::printf("%zu\n", got);
            return 0;
        }
        got += piece.size();
    }
}

// The COUNT transfers left at their start, then the first and last asked on.
int HoldTransfers(xcb_connection_t* connection, xcb_window_t window, long count) {
    const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t incr = Atom(connection, "INCR");
    std::vector<xcb_atom_t> properties;
    for (long index = 0; index < count; ++index) {
        properties.push_back(Atom(connection, "PIMASK_TEST_TRANSFER_" + std::to_string(index)));
        xcb_convert_selection(connection, window, clipboard, utf8, properties.back(),
                              XCB_CURRENT_TIME);
    }
    xcb_flush(connection);

    // Every answer must announce INCR, or there is no transfer to leave.
    long answered = 0;
    long waitingFor = -1;  // index of the property whose next piece is asked for
    while (true) {
        const XcbPointer<xcb_generic_event_t> event(xcb_wait_for_event(connection));
        if (!event) {
            return Fail("the connection to the X server ended");
        }
        const auto type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto notify = As<xcb_selection_notify_event_t>(*event);
            if (notify.property == XCB_ATOM_NONE ||
                PropertyType(connection, window, notify.property) != incr) {
                return Fail("an answer was not the start of an INCR transfer");
            }
            if (++answered == count) {
                // Ask for the first piece of the first and then the last.
                xcb_delete_property(connection, window, properties.front());
                xcb_delete_property(connection, window, properties.back());
                xcb_flush(connection);
                waitingFor = count - 1;
            }
        } else if (type == XCB_PROPERTY_NOTIFY && waitingFor >= 0) {
            const auto notify = As<xcb_property_notify_event_t>(*event);
            if (notify.atom == properties.back() && notify.state == XCB_PROPERTY_NEW_VALUE) {
                break;
            }
        }
    }
    const bool held = PropertyType(connection, window, properties.front()) == utf8;
    std::puts(held ? "first held" : "first dropped");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    const bool pause = arguments.size() == 3 && std::string(arguments[1]) == "--pause-at";
    const long count = arguments.size() == 2 ? std::strtol(arguments[1], nullptr, 10) : 0;
    if (count < 2 && !pause) {
        std::fputs(
            "usage: incr_requestor COUNT (2 or more)\n"
            "       incr_requestor --pause-at FILE\n",
            stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return Fail("cannot connect to the X server");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, 0, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    if (pause) {
        const int status = PauseAt(connection, window, arguments[2]);
        xcb_disconnect(connection);
        return status;
    }
    const int status = HoldTransfers(connection, window, count);
    xcb_disconnect(connection);
    return status;
}
