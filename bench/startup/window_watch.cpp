/*
 * Times the appearance of a program's window from the events of one xcb connection. The
 * constructor negotiates DAMAGE and subscribes to the root window's children. Follow then drains
 * the events into Handle, which attaches damage reporting at a window's creation, records the map
 * of the window with the wanted pid, and adds up damaged areas until they reach the window's size.
 * The window and its pixel count persist between calls, so one start can be followed over many
 * short slices; a fresh Showing lets the next map event reset them.
 */
#include "bench/startup/window_watch.h"

#include <poll.h>
#include <xcb/damage.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace pimask::bench {

namespace {

struct FreeDeleter {
    // libxcb hands out its replies and events from malloc.
    void operator()(void* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-no-malloc)
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

constexpr char kNetWmPid[] = "_NET_WM_PID";

// libxcb's way to read an event of the type just checked.
template <typename Event>
const Event& As(const xcb_generic_event_t& event) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return *reinterpret_cast<const Event*>(&event);
}

}  // namespace

WindowWatch::WindowWatch() {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    // xcb_connect returns an object even on failure, so the error has to be asked for and the
    // object released. The destructor does not run when a constructor throws, so each failure path
    // here disconnects by itself.
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the X display named by DISPLAY");
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    XcbReply<xcb_damage_query_version_reply_t> version;
    if (damage != nullptr && damage->present != 0) {
        // The extension answers requests only after this handshake.
        version.reset(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                     XCB_DAMAGE_MINOR_VERSION),
            nullptr));
    }
    // The version is empty both when the extension is absent and when its handshake failed.
    if (!version) {
        xcb_disconnect(connection_);
        throw std::runtime_error(
            "the X server has no DAMAGE extension, needed for the first frame");
    }
    // The server assigns extension event codes at run time, so the code is a base plus an offset.
    // The extension data belongs to libxcb's cache and must not be freed.
    damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;

    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // With DISPLAY set to ":0.1" the screen number is 1, and one step leads to the second screen's
    // root.
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;

    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_,
        xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &events)));
    if (error) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot listen to the root window");
    }

    XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(kNetWmPid), kNetWmPid), nullptr));
    if (atom) {
        net_wm_pid_ = atom->atom;
    }
}

WindowWatch::~WindowWatch() {
    xcb_disconnect(connection_);
}

void WindowWatch::Follow(pid_t pid, std::chrono::milliseconds slice, Showing& showing) {
    const auto until = Clock::now() + slice;
    for (;;) {
        // The queue is emptied before sleeping because poll sees only the socket, not events
        // libxcb already read while waiting for a reply.
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            // Stamped before any round trip that handling it makes.
            Handle(*event, Clock::now(), pid, showing);
            if (showing.painted) {
                return;
            }
        }
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("lost the X display");
        }
        // The time left is worked out anew on each pass, so a poll cut short by a signal or an
        // unrelated event does not lengthen the slice.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            return;
        }
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
            throw std::runtime_error("poll on the X connection failed");
        }
    }
}

void WindowWatch::Handle(const xcb_generic_event_t& event, Clock::time_point arrived, pid_t pid,
                         Showing& showing) {
    const auto type = static_cast<std::uint8_t>(event.response_type & 0x7f);
    if (type == XCB_CREATE_NOTIFY) {
        // Every new top-level window is followed from its creation, before
        // it can draw anything; nothing on this display draws before it is
        // mapped. An input-only window refuses, and the error is dropped.
        const auto& created = As<xcb_create_notify_event_t>(event);
        // At the raw level the server reports each drawn rectangle without waiting for earlier
        // damage to be subtracted.
        xcb_damage_create(connection_, xcb_generate_id(connection_), created.window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // No reply is awaited here, so without the flush the request could stay in the output
        // buffer while the window draws.
        xcb_flush(connection_);
    } else if (type == XCB_MAP_NOTIFY && !showing.mapped) {
        const auto& map = As<xcb_map_notify_event_t>(event);
        if (map.override_redirect == 0 && WindowPid(map.window) == pid) {
            showing.mapped = arrived;
            window_ = map.window;
            painted_pixels_ = 0;
        }
    } else if (type == damage_event_ && showing.mapped) {
        const auto& damage = As<xcb_damage_notify_event_t>(event);
        if (damage.drawable != window_) {
            return;
        }
        // Widened to 64 bits before multiplying. A window of 1128 by 648 needs 730944 pixels, so
        // two reports of 1128 by 324 (365472 each) complete the frame.
        painted_pixels_ += std::uint64_t{damage.area.width} * damage.area.height;
        if (painted_pixels_ >= std::uint64_t{damage.geometry.width} * damage.geometry.height) {
            showing.painted = arrived;
        }
    }
}

pid_t WindowWatch::WindowPid(xcb_window_t window) {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, net_wm_pid_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A missing property or one of another type has length 0. The returned 0 matches no child, as
    // fork gives the parent a positive pid.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t)) {
        return 0;
    }
    return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

}  // namespace pimask::bench
