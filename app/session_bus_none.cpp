// Systems without libdbus's autolaunch: nothing to shorten.
#include "app/session_bus.h"

namespace pimask::app {

QuickSessionBusFailure::QuickSessionBusFailure() = default;

QuickSessionBusFailure::~QuickSessionBusFailure() = default;

void QuickSessionBusFailure::ConnectAccessibility() const {}

}  // namespace pimask::app
