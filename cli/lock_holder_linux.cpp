#include "cli/lock_holder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pimask::cli {

namespace {

// The user a process runs as: the owner of its /proc folder.
std::string ProcessUser(long pid) {
    struct stat status = {};
    if (stat(("/proc/" + std::to_string(pid)).c_str(), &status) != 0) {
        return {};
    }
    const passwd* entry = getpwuid(status.st_uid);
    return entry != nullptr ? std::string(entry->pw_name) : std::to_string(status.st_uid);
}

std::string ProcessName(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::string Described(long pid, const std::string& user) {
    return "process " + std::to_string(pid) + " (" + ProcessName(pid) + ") of the user " + user;
}

// A process that has the locked file open with the lock on it: the one
// that took a lock may have ended, leaving it to a child.
std::string HolderByOpenFiles(const std::string& wanted) {
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code unreadable;
        for (const auto& fd :
             std::filesystem::directory_iterator(process.path() / "fdinfo", unreadable)) {
            std::ifstream info(fd.path());
            std::string line;
            while (std::getline(info, line)) {
                if (line.starts_with("lock:") &&
                    line.find(" " + wanted + " ") != std::string::npos) {
                    const long pid = std::stol(name);
                    const std::string user = ProcessUser(pid);
                    if (!user.empty()) {
                        return Described(pid, user);
                    }
                }
            }
        }
    }
    return "another program";
}

}  // namespace

std::string LockHolder(dev_t device, ino_t inode) {
    // Lines such as "1: FLOCK  ADVISORY  READ  1234 fe:00:1191154 0 EOF";
    // the waiters' lines start with "->" after the number.
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(device), minor(device),
                  static_cast<unsigned long>(inode));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number;
        std::string kind;
        std::string advisory;
        std::string mode;
        std::string file;
        long pid = 0;
        if (!(words >> number >> kind) || kind == "->" ||
            !(words >> advisory >> mode >> pid >> file) || file != wanted || pid <= 0) {
            continue;
        }
        const std::string user = ProcessUser(pid);
        if (user.empty()) {
            continue;
        }
        return Described(pid, user);
    }
    return HolderByOpenFiles(wanted);
}

}  // namespace pimask::cli
