// Systems without POSIX signal masks: nothing is held.
#include "port/ending_signals.h"

namespace pimask::port {

struct EndingSignalsHeld::Saved {};

EndingSignalsHeld::EndingSignalsHeld() = default;

EndingSignalsHeld::~EndingSignalsHeld() = default;

bool EndingSignalsHeld::Pending() {
    return false;
}

}  // namespace pimask::port
