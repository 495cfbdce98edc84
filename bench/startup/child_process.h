// Starting a program as a child process and collecting what it used.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace pimask::bench {

// How a child ended, and the most memory it ever had resident.
struct ChildEnd {
    int wait_status = 0;    // as from wait4
    long peak_rss_kib = 0;  // ru_maxrss
};

// Forks and executes `path` with no arguments in `environment` (NAME=VALUE
// entries), its standard output and error sent to /dev/null. Throws on
// failure to fork.
pid_t StartChild(const std::string& path, const std::vector<std::string>& environment);

// The child's end, if it has ended already; never blocks.
std::optional<ChildEnd> ChildEndIfEnded(pid_t pid);

// Asks the child to terminate (SIGTERM, then SIGKILL after a grace period)
// and waits for it.
ChildEnd StopChild(pid_t pid);

}  // namespace pimask::bench
