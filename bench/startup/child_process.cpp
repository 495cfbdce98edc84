#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace pimask::bench {

namespace {

// wait4 that retries when a signal interrupts it.
pid_t WaitFor(pid_t pid, int options, ChildEnd& end) {
    rusage usage{};
    pid_t got;
    do {
        got = wait4(pid, &end.wait_status, options, &usage);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        throw std::system_error(errno, std::generic_category(), "wait4");
    }
    end.peak_rss_kib = usage.ru_maxrss;
    return got;
}

}  // namespace

pid_t StartChild(const std::string& path) {
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        execv(path.c_str(), argv);
        _exit(127);  // exec failed; the parent sees the status
    }
    return pid;
}

std::optional<ChildEnd> ChildEndIfEnded(pid_t pid) {
    ChildEnd end;
    if (WaitFor(pid, WNOHANG, end) == 0) {
        return std::nullopt;
    }
    return end;
}

ChildEnd StopChild(pid_t pid) {
    using namespace std::chrono_literals;
    kill(pid, SIGTERM);
    const auto give_up = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < give_up) {
        if (auto end = ChildEndIfEnded(pid)) {
            return *end;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    ChildEnd end;
    WaitFor(pid, 0, end);
    return end;
}

}  // namespace pimask::bench
