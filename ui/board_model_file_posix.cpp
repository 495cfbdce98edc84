#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ui/board_model_file.h"

namespace pimask::ui {

std::optional<std::string> ReadModelFile(std::string_view path, std::size_t most) {
    // Not blocking, so that opening a pipe (or a file under a lease) never
    // waits; the type is the descriptor's, so nothing swapped in between
    // a check and the open is read.
    const int fd = open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status = {};
    std::optional<std::string> text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        text.emplace(most, '\0');
        std::size_t got = 0;
        while (got < most) {
            const ssize_t count = read(fd, &(*text)[got], most - got);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            got += static_cast<std::size_t>(count);
        }
        text->resize(got);
    }
    close(fd);
    return text;
}

}  // namespace pimask::ui
