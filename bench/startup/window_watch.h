// Watches an X display for top-level windows being mapped and painted.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace pimask::bench {

using Clock = std::chrono::steady_clock;

// When a program's top-level window was mapped, and when the X server had
// drawn its first whole frame (as many pixels as the window has, counted
// from the DAMAGE extension's reports since the map).
struct Showing {
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
};

// Listens to the root window of $DISPLAY for the creation and mapping of its
// children, and to each child's damage. Meant for a display without a
// window manager, where a program's top-level window is a child of the root
// window itself.
class WindowWatch {
  public:
    WindowWatch();  // throws when the display or its DAMAGE extension is missing
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    WindowWatch(WindowWatch&&) = delete;
    WindowWatch& operator=(WindowWatch&&) = delete;

    // Waits up to `slice` for the next step of process `pid`'s top-level
    // window (found by its _NET_WM_PID): its MapNotify, then its first whole
    // frame, recorded in `showing` as the moments their events arrived.
    // Call with a fresh Showing for each start.
    void Follow(pid_t pid, std::chrono::milliseconds slice, Showing& showing);

  private:
    void Handle(const xcb_generic_event_t& event, Clock::time_point arrived, pid_t pid,
                Showing& showing);
    pid_t WindowPid(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
    std::uint8_t damage_event_ = 0;          // the DamageNotify event's code
    xcb_window_t window_ = XCB_WINDOW_NONE;  // the followed program's, once mapped
    std::uint64_t painted_pixels_ = 0;
};

}  // namespace pimask::bench
