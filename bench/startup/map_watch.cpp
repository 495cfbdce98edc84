/*
 * Measures when a process's window appears, by listening on the X root window for map events. The
 * constructor subscribes to those events once, so a window mapped between two calls to WaitForMap
 * stays queued for the next call. WaitForMap reads the queue, asks the server which process owns
 * each mapped window, and sleeps in poll when nothing is left. Events that do not match are
 * consumed and dropped.
 */
#include "bench/startup/map_watch.h"

#include <poll.h>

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

}  // namespace

MapWatch::MapWatch() {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_) != 0) {
        // A connection in error must still be released, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the X display named by DISPLAY");
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;

    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's answer, so a refusal shows here and not later as
    // an event.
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

MapWatch::~MapWatch() {
    xcb_disconnect(connection_);
}

std::optional<Clock::time_point> MapWatch::WaitForMap(pid_t pid, std::chrono::milliseconds slice) {
    const auto until = Clock::now() + slice;
    for (;;) {
        // Empty the queue before polling: the property round trip may already have read events off
        // the socket, and poll would not report those.
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            // Stamped before the property round trip below.
            const auto arrived = Clock::now();
            // The top bit only marks events sent by another client, so it is masked off.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            // libxcb's way to read an event of the type just checked.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect == 0 && WindowPid(map->window) == pid) {
                return arrived;
            }
        }
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("lost the X display");
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // An interrupted poll just loops, with the remaining time computed afresh.
        if (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
            throw std::runtime_error("poll on the X connection failed");
        }
    }
}

pid_t MapWatch::WindowPid(xcb_window_t window) {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, net_wm_pid_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A window already destroyed or without the property yields 0, which is no child's pid.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t)) {
        return 0;
    }
    return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

}  // namespace pimask::bench
