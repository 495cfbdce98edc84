// fsync through a descriptor opened for it alone: read-only where the mode
// allows, else write-only (a file the port gave mode 0200).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "port/durable_write.h"
#include "port/port_error.h"

namespace pimask::port {

namespace {

int OpenForSync(const std::filesystem::path& path) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) {
        fd = ::open(path.c_str(), O_WRONLY | flags);
    }
    return fd;
}

}  // namespace

void SyncToDisk(const std::filesystem::path& path) {
    const int fd = OpenForSync(path);
    if (fd < 0) {
        throw PortError("cannot open " + path.string() +
                        " to write it to disk: " + std::strerror(errno));
    }
    int result = ::fsync(fd);
    while (result != 0 && errno == EINTR) {
        result = ::fsync(fd);
    }
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        throw PortError("cannot write " + path.string() + " to disk: " + std::strerror(error));
    }
}

}  // namespace pimask::port
