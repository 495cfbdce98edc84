/*
 * Blocks the ending signals by mask on construction and puts the earlier mask back on destruction;
 * in between, the kernel keeps them pending, where they can be polled.
 */
#include <algorithm>
#include <array>
#include <csignal>

#include "port/ending_signals.h"

namespace pimask::port {

namespace {

constexpr std::array kHeld{SIGINT, SIGTERM, SIGHUP};

}  // namespace

struct EndingSignalsHeld::Saved {
    sigset_t before{};
};

EndingSignalsHeld::EndingSignalsHeld() : saved_(std::make_unique<Saved>()) {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kHeld) {
        sigaddset(&held, signal);
    }
    sigprocmask(SIG_BLOCK, &held, &saved_->before);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    // Restoring the saved mask, not unblocking kHeld, keeps blocked whatever the caller had
    // blocked before, so an inner hold ending first leaves an outer one intact.
    sigprocmask(SIG_SETMASK, &saved_->before, nullptr);
}

bool EndingSignalsHeld::Pending() {
    sigset_t pending;
    sigemptyset(&pending);
    // Looks without consuming: the signal stays pending and still takes effect once unblocked.
    sigpending(&pending);
    return std::ranges::any_of(
        kHeld, [&pending](int signal) { return sigismember(&pending, signal) == 1; });
}

}  // namespace pimask::port
