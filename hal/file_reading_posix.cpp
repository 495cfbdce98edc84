// ReadWholeFile on POSIX systems: open(2) once, fstat(2) that descriptor,
// read(2) from it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "hal/file_reading.h"
#include "hal/file_reading_words.h"

namespace pimask::hal {

namespace {

// Closes the descriptor however the reading ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

#if defined(__linux__)
// statfs(2)'s f_type of procfs (linux/magic.h).
constexpr long kProcSuperMagic = 0x9fa0;

bool OnProcfs(const struct statfs& where) {
    return static_cast<long>(where.f_type) == kProcSuperMagic;
}
#endif

// What `rules` refuse of a file that is as `status` says, on procfs or not.
std::optional<std::string> Refusal(const struct stat& status, bool onProcfs,
                                   const ReadRules& rules) {
    if (S_ISDIR(status.st_mode)) {
        return std::string(kFolder);
    }
    if (!rules.regularOnly) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string(kNotRegular);
    }
    if (onProcfs) {
        return std::string(kProcFile);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > rules.largest) {
        return TooLarge(static_cast<std::uintmax_t>(status.st_size), rules.largest);
    }
    return std::nullopt;
}

// The file as its name finds it now, refused before it is opened where the
// rules refuse what it is: opening a device can already change something.
void RefuseUnopened(const std::string& path, const ReadRules& rules) {
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        throw ReadError(Named(path, std::strerror(errno)));
    }
    bool onProcfs = false;
#if defined(__linux__)
    struct statfs where = {};
    onProcfs = ::statfs(path.c_str(), &where) == 0 && OnProcfs(where);
#endif
    if (const std::optional<std::string> why = Refusal(status, onProcfs, rules)) {
        throw ReadError(Named(path, *why));
    }
}

int Open(const std::string& path, const ReadRules& rules) {
    // O_NONBLOCK: a pipe swapped in is opened without waiting for a writer,
    // and a lease another program holds fails at once with EWOULDBLOCK
    // instead of waiting for the kernel to break it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (rules.regularOnly ? O_NONBLOCK : 0);
    int fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR) {
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0) {
        const int error = errno;
        throw ReadError(Named(path, rules.regularOnly && (error == EWOULDBLOCK || error == EAGAIN)
                                        ? std::string(kBusy)
                                        : std::string(std::strerror(error))));
    }
    return fd;
}

}  // namespace

std::string ReadWholeFile(const std::string& path, const ReadRules& rules) {
    if (rules.regularOnly) {
        RefuseUnopened(path, rules);
    }
    const Descriptor file(Open(path, rules));
    struct stat status = {};
    if (::fstat(file.get(), &status) != 0) {
        throw ReadError(Named(path, std::strerror(errno)));
    }
    bool onProcfs = false;
#if defined(__linux__)
    struct statfs where = {};
    onProcfs = ::fstatfs(file.get(), &where) == 0 && OnProcfs(where);
#endif
    if (const std::optional<std::string> why = Refusal(status, onProcfs, rules)) {
        throw ReadError(Named(path, *why));
    }
    // A regular file says how long it is; anything else (a device, a pipe,
    // a file of /proc that says 0) is read up to a bound, so that one that
    // never ends is refused.
    const bool sized = S_ISREG(status.st_mode) && status.st_size > 0;
    const std::size_t limit =
        std::min(sized ? static_cast<std::size_t>(status.st_size) : kMaxUnsizedRead, rules.largest);
    std::string text;
    text.reserve(limit);
    std::array<char, 65536> buffer{};
    // One byte past the limit is asked for, to see whether there is more.
    while (text.size() <= limit) {
        const std::size_t want = std::min(buffer.size(), limit + 1 - text.size());
        const ssize_t got = ::read(file.get(), buffer.data(), want);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw ReadError(Named(path, std::string("read error: ") + std::strerror(errno)));
        }
        if (got == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (text.size() > limit) {
        throw ReadError(Named(path, OverLimit(sized, limit, rules)));
    }
    return text;
}

}  // namespace pimask::hal
