// Watches an X display for top-level windows being mapped.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <optional>

namespace pimask::bench {

using Clock = std::chrono::steady_clock;

// Listens to the root window of $DISPLAY for the mapping of its children.
// Meant for a display without a window manager, where a program's
// top-level window is a child of the root window itself.
class MapWatch {
  public:
    MapWatch();  // throws when the display cannot be opened
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    MapWatch(MapWatch&&) = delete;
    MapWatch& operator=(MapWatch&&) = delete;

    // Waits up to `slice` for a top-level window of process `pid` (by its
    // _NET_WM_PID) to be mapped; returns the moment its MapNotify arrived.
    std::optional<Clock::time_point> WaitForMap(pid_t pid, std::chrono::milliseconds slice);

  private:
    pid_t WindowPid(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
};

}  // namespace pimask::bench
