/*
 * Starts the keeper program with one end of a socket pair as its standard input and output, sends
 * it the text and waits for a one-byte answer. A single deadline covers sending and answering
 * together.
 */
#include "app/keeper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

// POSIX declares it in no header.
extern char**
    environ;  // NOLINT(readability-redundant-declaration,cppcoreguidelines-avoid-non-const-global-variables)

namespace pimask::app {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor, with -1 for none. Copying and moving are ruled out, so no number is closed
// twice.
class Descriptor {
  public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int number() const { return descriptor_; }
    void Close() {
        if (descriptor_ >= 0) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }

  private:
    int descriptor_;
};

// Never negative, since poll would take that as a wait without end. Fractions are cut off: 0.4 ms
// left gives 0, which makes poll only look and return.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until DESCRIPTOR is ready for EVENTS or the deadline has passed.
bool WaitFor(int descriptor, short events, Clock::time_point deadline) {
    // A signal restarts the wait with the time then left, so interruptions don't extend the
    // deadline.
    while (true) {
        pollfd entry{descriptor, events, 0};
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// The whole text, then the end of it; false when the keeper stopped reading.
bool SendText(int socket, std::string_view text, Clock::time_point deadline) {
    while (!text.empty()) {
        if (!WaitFor(socket, POLLOUT, deadline)) {
            return false;
        }
        // Without MSG_NOSIGNAL, a keeper that has gone would end the program by SIGPIPE. A send
        // may take only part of the text; the rest goes round again.
        const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            text.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
    }
    // Closes only the sending direction: the keeper sees the end of the text, and its answer can
    // still come back.
    return shutdown(socket, SHUT_WR) == 0;
}

// A keeper that ends without answering also wakes the wait; recv then returns 0, which counts as a
// refusal.
bool ReceiveAnswer(int socket, Clock::time_point deadline) {
    if (!WaitFor(socket, POLLIN, deadline)) {
        return false;
    }
    char answer = 0;
    return recv(socket, &answer, 1, MSG_DONTWAIT) == 1 && answer == '1';
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int socket) {
    posix_spawn_file_actions_t actions{};
    posix_spawn_file_actions_init(&actions);
    // The duplicates don't inherit close-on-exec, so they stay open in the keeper while the
    // original socket closes.
    posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
    // No signal that Qt's threads keep blocked is blocked in the keeper.
    posix_spawnattr_t attributes{};
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));  // NOLINT: exec's argv is not const
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));  // NOLINT: as above
    }
    argv.push_back(nullptr);

    pid_t child = -1;
    const int status =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? child : -1;
}

}  // namespace

bool StartKeeper(const std::string& program, const std::vector<std::string>& arguments,
                 std::string_view text, std::chrono::milliseconds wait) {
    const Clock::time_point deadline = Clock::now() + wait;
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return false;
    }
    Descriptor ours(ends[0]);
    Descriptor theirs(ends[1]);

    const pid_t child = Spawn(program, arguments, theirs.number());
    // With this copy still open, the end of the keeper would not show on our socket, and the waits
    // would run to the deadline.
    theirs.Close();
    if (child < 0) {
        return false;
    }
    const bool kept =
        SendText(ours.number(), text, deadline) && ReceiveAnswer(ours.number(), deadline);
    if (!kept) {
        // It ended by itself (nothing to keep), or it never answered: it is
        // ended here, so nothing half-started outlives pimask.
        kill(child, SIGKILL);
        // Collects the ended child, so that it doesn't stay behind as a zombie.
        waitpid(child, nullptr, 0);
    }
    return kept;
}

}  // namespace pimask::app
