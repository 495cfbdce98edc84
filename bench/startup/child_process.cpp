/*
 * Starts a program with fork and execve and reaps it through wait4, which yields the exit status
 * and the resource usage in one call. StartChild returns a pid that the caller polls with
 * ChildEndIfEnded or ends with StopChild. Once either has returned a ChildEnd the child is reaped,
 * and the pid must not be used again, since the kernel may give it to another process.
 */
#include "bench/startup/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

namespace pimask::bench {

namespace {

// wait4 that retries when a signal interrupts it.
pid_t WaitFor(pid_t pid, int options, ChildEnd& end) {
    rusage usage{};
    for (;;) {
        const pid_t got = wait4(pid, &end.wait_status, options, &usage);
        // Zero counts as an answer: under WNOHANG it means the child is still running.
        if (got >= 0) {
            // glibc declares the rusage fields inside unions.
            end.peak_rss_kib = usage.ru_maxrss;  // NOLINT(cppcoreguidelines-pro-type-union-access)
            return got;
        }
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "wait4");
        }
    }
}

}  // namespace

pid_t StartChild(const std::string& path, const std::vector<std::string>& environment) {
    // execve takes writable strings. The copies are made before fork, so
    // that the child does not allocate.
    std::string program = path;
    std::vector<std::string> entries = environment;
    std::vector<char*> envp;
    envp.reserve(entries.size() + 1);
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    // execve finds the end of the environment by this null pointer, hence the extra slot reserved
    // above.
    envp.push_back(nullptr);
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
        char* const argv[] = {program.data(), nullptr};
        execve(program.c_str(), argv, envp.data());
        // _exit skips the atexit handlers and stdio buffers inherited from the parent, which exit
        // would run and flush a second time.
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
        // This call has reaped the child, so returning at once keeps the SIGKILL below from
        // reaching a freed pid.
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
