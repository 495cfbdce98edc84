// The session bus where none can exist.
#pragma once

#include <functional>
#include <string>

#include "app/platform_choice.h"

namespace pimask::app {

// Whether a file is at this path.
using FileTester = std::function<bool(const std::string& path)>;

// Whether libdbus could find or start a session bus: DBUS_SESSION_BUS_ADDRESS
// is set (even empty), a bus socket may be in XDG_RUNTIME_DIR, or a
// dbus-launch lies in libdbus's own folder or on the PATH (execvp's
// default when PATH is unset) to start one.
bool SessionBusCanExist(const EnvironmentReader& environment, const FileTester& exists);

// Where no session bus can exist, libdbus still forks to exec dbus-launch,
// failing once for every PATH entry, the first time Qt asks for the bus
// (its accessibility bridge, at the first label's text). While an object
// of this class lives, the bus address there names a socket that cannot
// be, so that the attempt fails at once with the same outcome: no bus, and
// accessibility off. Qt keeps the failed connection and asks no more, and
// the programs the window starts later see the environment as it was.
// Elsewhere, and wherever a bus can exist, it does nothing.
class QuickSessionBusFailure {
  public:
    QuickSessionBusFailure();  // before the application object exists: its theme may ask
    ~QuickSessionBusFailure();
    QuickSessionBusFailure(const QuickSessionBusFailure&) = delete;
    QuickSessionBusFailure& operator=(const QuickSessionBusFailure&) = delete;
    QuickSessionBusFailure(QuickSessionBusFailure&&) = delete;
    QuickSessionBusFailure& operator=(QuickSessionBusFailure&&) = delete;

    // Has the accessibility bridge ask for the bus now, while this holds.
    void ConnectAccessibility() const;

  private:
    bool active_ = false;
};

}  // namespace pimask::app
