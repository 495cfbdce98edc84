// drop_file FILE X Y: drags FILE from a window of its own and drops it at
// the screen point X, Y of $DISPLAY, speaking the XDND protocol as a file
// manager does: enter, position, the target's status, drop, the file's
// address handed over as text/uri-list, and the target's finish. Exits 0
// once the target has finished, 1 when the target refuses the drop, 2 on
// any other failure. For the end-to-end test of dropping a file on pimask.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "keeper/xcb_replies.h"

using pimask::keeper::As;
using pimask::keeper::XcbPointer;

namespace {

constexpr std::uint32_t kXdndVersion = 5;

template <typename Event>
void Send(xcb_connection_t* connection, xcb_window_t target, const Event& event) {
    pimask::keeper::SendEvent(connection, target, event);
    xcb_flush(connection);
}

struct Atoms {
    xcb_atom_t aware, enter, position, status, drop, finished, selection, copy, uriList;
};

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
    const XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : pimask::keeper::kNoAtom;
}

// file:// and the absolute path, every byte but the unreserved ones and
// '/' written as %XX.
std::string FileUri(const std::string& file) {
    const std::string path = std::filesystem::absolute(file).lexically_normal().string();
    std::string uri = "file://";
    for (const unsigned char byte : path) {
        if (std::isalnum(byte) != 0 || std::strchr("-._~/", byte) != nullptr) {
            uri += static_cast<char>(byte);
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", byte);
            uri += escaped.data();
        }
    }
    return uri + "\r\n";
}

void SendMessage(xcb_connection_t* connection, xcb_window_t target, xcb_atom_t type,
                 const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    Send(connection, target, message);
}

// Hands the file's address to the target that asks for it.
void Answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            const Atoms& atoms, const std::string& uri) {
    xcb_atom_t property = pimask::keeper::kNoAtom;
    if (request.target == atoms.uriList) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                            atoms.uriList, 8, static_cast<std::uint32_t>(uri.size()), uri.data());
        property = request.property;
    }
    Send(connection, request.requestor, pimask::keeper::SelectionNotify(request, property));
}

int Fail(const char* why) {
    std::fprintf(stderr, "drop_file: %s\n", why);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 4) {
        std::fputs("usage: drop_file FILE X Y\n", stderr);
        return 2;
    }
    const std::string uri = FileUri(arguments[1]);
    const auto x = static_cast<std::int16_t>(std::atoi(arguments[2]));
    const auto y = static_cast<std::int16_t>(std::atoi(arguments[3]));

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return Fail("cannot connect to the X server");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const Atoms atoms{Intern(connection, "XdndAware"),     Intern(connection, "XdndEnter"),
                      Intern(connection, "XdndPosition"),  Intern(connection, "XdndStatus"),
                      Intern(connection, "XdndDrop"),      Intern(connection, "XdndFinished"),
                      Intern(connection, "XdndSelection"), Intern(connection, "XdndActionCopy"),
                      Intern(connection, "text/uri-list")};

    // The top-level window under the point: no window manager runs, so it
    // is a child of the root.
    const XcbPointer<xcb_translate_coordinates_reply_t> under(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, screen->root, screen->root, x, y),
        nullptr));
    if (!under || under->child == pimask::keeper::kNoWindow) {
        xcb_disconnect(connection);
        return Fail("no window at that point");
    }
    const xcb_window_t target = under->child;

    const xcb_window_t source = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    xcb_set_selection_owner(connection, source, atoms.selection, XCB_CURRENT_TIME);
    SendMessage(connection, target, atoms.enter, {source, kXdndVersion << 24, atoms.uriList, 0, 0});
    const auto point = static_cast<std::uint32_t>((static_cast<std::uint16_t>(x) << 16) |
                                                  static_cast<std::uint16_t>(y));
    SendMessage(connection, target, atoms.position,
                {source, 0, point, XCB_CURRENT_TIME, atoms.copy});

    int status = 2;
    bool dropped = false;
    while (const XcbPointer<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        const std::uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_SELECTION_REQUEST) {
            Answer(connection, As<xcb_selection_request_event_t>(*event), atoms, uri);
            continue;
        }
        if (kind != XCB_CLIENT_MESSAGE) {
            continue;
        }
        const auto message = As<xcb_client_message_event_t>(*event);
        if (message.type == atoms.status && !dropped) {
            if ((message.data.data32[1] & 1U) == 0) {
                std::fputs("drop_file: the window refuses the drop\n", stderr);
                status = 1;
                break;
            }
            SendMessage(connection, target, atoms.drop, {source, 0, XCB_CURRENT_TIME, 0, 0});
            dropped = true;
        } else if (message.type == atoms.finished) {
            status = 0;
            break;
        }
    }
    xcb_disconnect(connection);
    return status;
}
