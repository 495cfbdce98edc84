// Holding the signals that end a program from a terminal while a folder is
// written, so that a Ctrl-C never leaves half of it.
#pragma once

#include <memory>

namespace pimask::port {

// While alive, SIGINT, SIGTERM and SIGHUP wait (where the system has them).
// When it goes, a signal that came meanwhile ends the program as usual.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld(EndingSignalsHeld&&) = delete;
    EndingSignalsHeld& operator=(EndingSignalsHeld&&) = delete;

    // Whether one of them is waiting: the work should stop and undo itself.
    static bool Pending();

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace pimask::port
