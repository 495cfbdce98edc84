#include <csignal>
#include <initializer_list>

#include "port/ending_signals.h"

namespace pimask::port {

struct EndingSignalsHeld::Saved {
    sigset_t before{};
    sigset_t held{};
};

EndingSignalsHeld::EndingSignalsHeld() : saved_(new Saved) {
    sigemptyset(&saved_->held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&saved_->held, signal);
    }
    sigprocmask(SIG_BLOCK, &saved_->held, &saved_->before);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    sigprocmask(SIG_SETMASK, &saved_->before, nullptr);
    delete saved_;
}

bool EndingSignalsHeld::Pending() const {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigismember(&pending, signal) == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace pimask::port
