// Systems without POSIX signal masks: nothing is held.
#include "port/ending_signals.h"

namespace pimask::port {

struct EndingSignalsHeld::Saved {};

EndingSignalsHeld::EndingSignalsHeld() : saved_(nullptr) {}

EndingSignalsHeld::~EndingSignalsHeld() = default;

bool EndingSignalsHeld::Pending() const {
    return false;
}

}  // namespace pimask::port
