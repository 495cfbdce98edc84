#include "cli/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include "cli/outcome.h"

namespace pimask::cli {

namespace {

// The signals that end a program run from a terminal or stopped by the
// system, and SIGPIPE, which ends it when standard output (written while
// the file waits to be renamed) is a pipe whose reader has gone: each must
// take the temporary file with it.
constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The file the handler removes: written only while the signals are blocked,
// read only by the handler. A signal handler has nothing but globals.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, PATH_MAX> pendingPath{};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
volatile std::sig_atomic_t pending = 0;

extern "C" void RemovePendingFile(int signal) {
    if (pending != 0) {
        unlink(pendingPath.data());
    }
    // SA_RESETHAND has put back the default action: the signal, raised
    // again, ends the program as soon as this handler returns.
    raise(signal);
}

// Keeps the ending signals waiting while alive, so that the file is never
// created or renamed without the handler knowing.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kEndingSignals) {
            sigaddset(&set, signal);
        }
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    SignalsHeld(SignalsHeld&&) = delete;
    SignalsHeld& operator=(SignalsHeld&&) = delete;

  private:
    sigset_t before_{};
};

// The actions in place before the handler, put back once the file is gone.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<struct sigaction, kEndingSignals.size()> actionsBefore{};

void InstallHandler() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &actionsBefore[i]);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (actionsBefore[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = RemovePendingFile;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(kEndingSignals[i], &action, nullptr);
    }
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &actionsBefore[i], nullptr);
    }
}

}  // namespace

TemporaryFile::TemporaryFile(int folder, const std::string& folderPath, const std::string& name)
    : folder_(folder) {
    const SignalsHeld held;
    std::random_device seed;
    std::mt19937 random(seed());
    int error = 0;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        name_ = "." + name + ".pimask-" + std::to_string(random());
        path_ = folderPath + "/" + name_;
        if (path_.size() >= pendingPath.size()) {
            error = ENAMETOOLONG;
            break;
        }
        descriptor_ =
            openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   S_IRUSR | S_IWUSR);
        error = errno;
        if (descriptor_ < 0 && error != EEXIST) {
            break;
        }
    }
    if (descriptor_ < 0) {
        throw CliError("cannot create a temporary file beside '" + folderPath + "/" + name +
                       "': " + std::strerror(error));
    }
    path_.copy(pendingPath.data(), path_.size());
    pendingPath[path_.size()] = '\0';
    pending = 1;
    InstallHandler();
}

TemporaryFile::~TemporaryFile() {
    const SignalsHeld held;
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    if (!renamed_) {
        unlinkat(folder_, name_.c_str(), 0);
    }
    pending = 0;
    RestoreHandlers();
}

void TemporaryFile::WriteAndSync(std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor_, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            throw CliError("cannot write '" + path_ + "': " + std::strerror(error));
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fsync(descriptor_) != 0) {
        const int error = errno;
        throw CliError("cannot write '" + path_ + "' to the disk: " + std::strerror(error));
    }
    struct stat written = {};
    if (fstat(descriptor_, &written) != 0) {
        const int error = errno;
        throw CliError("cannot write '" + path_ + "': " + std::strerror(error));
    }
    device_ = static_cast<std::uint64_t>(written.st_dev);
    inode_ = static_cast<std::uint64_t>(written.st_ino);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (close(descriptor) != 0) {
        const int error = errno;
        throw CliError("cannot write '" + path_ + "': " + std::strerror(error));
    }
}

void TemporaryFile::RenameOver(const std::string& name) {
    const SignalsHeld held;
    if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
        const int error = errno;
        throw CliError("cannot rename '" + path_ + "' to '" + name + "': " + std::strerror(error));
    }
    renamed_ = true;
    pending = 0;
}

bool TemporaryFile::ReplaceExpected(
    const std::string& name,
    const std::function<bool(int, const std::string&)>& displacedIsExpected) {
    const SignalsHeld held;  // the handler must not remove a displaced file
    if (renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_EXCHANGE) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return false;  // removed meanwhile: there is nothing to swap with
        }
        if (error != EINVAL && error != ENOSYS && error != ENOTSUP) {
            throw CliError("cannot rename '" + path_ + "' to '" + name +
                           "': " + std::strerror(error));
        }
        if (!displacedIsExpected(folder_, name)) {
            return false;
        }
        RenameOver(name);
        return true;
    }
    if (displacedIsExpected(folder_, name_)) {
        unlinkat(folder_, name_.c_str(), 0);
        renamed_ = true;
        pending = 0;
        return true;
    }
    if (renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_EXCHANGE) != 0) {
        const int error = errno;
        renamed_ = true;  // the hidden name holds the other program's file: keep it
        pending = 0;
        throw CliError("'" + name + "' was replaced by another program as fit rewrote it, and " +
                       "that program's file could not be put back: it is '" + path_ +
                       "' now: " + std::strerror(error));
    }
    struct stat hidden = {};
    if (fstatat(folder_, name_.c_str(), &hidden, AT_SYMLINK_NOFOLLOW) != 0 ||
        static_cast<std::uint64_t>(hidden.st_dev) != device_ ||
        static_cast<std::uint64_t>(hidden.st_ino) != inode_) {
        renamed_ = true;  // not the new file: someone else's, which stays
        pending = 0;
    }
    return false;
}

}  // namespace pimask::cli
