// Linux and the BSDs, where Qt's accessibility bridge speaks AT-SPI over
// the session bus through libdbus.
#include <QAccessible>
#include <QtGlobal>

#include <unistd.h>

#include <cstdlib>

#include "app/session_bus.h"

namespace pimask::app {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// Never a socket, so connecting to it fails at once.
constexpr char kNoBus[] = "unix:path=/dev/null";

}  // namespace

QuickSessionBusFailure::QuickSessionBusFailure()
    : active_(!SessionBusCanExist(
          &std::getenv, [](const std::string& path) { return access(path.c_str(), F_OK) == 0; })) {
    if (active_) {
        qputenv(kAddressVariable, kNoBus);
    }
}

QuickSessionBusFailure::~QuickSessionBusFailure() {
    if (active_) {
        qunsetenv(kAddressVariable);
    }
}

void QuickSessionBusFailure::ConnectAccessibility() const {
    if (active_) {
        // Asking creates the bridge, which connects to the bus at once.
        QAccessible::isActive();
    }
}

}  // namespace pimask::app
