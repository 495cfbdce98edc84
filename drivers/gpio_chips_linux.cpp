// The line names of the GPIO chips, through the kernel's GPIO character
// devices (/dev/gpiochipN), which is what libgpiod reads too.
#include <fcntl.h>
#include <linux/gpio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "drivers/line_names.h"

namespace pimask::drivers {

namespace {

// Far more lines than any chip of a Pi has (the Pi 5's RP1 has 54).
constexpr __u32 kMostLines = 4096;

// The kernel's name of one line: through the line info of the current
// interface, or of the first one on kernels older than 5.10.
std::optional<std::string> KernelLineName(int fd, __u32 offset) {
#ifdef GPIO_V2_GET_LINEINFO_IOCTL  // kernel headers from 5.10 on
    gpio_v2_line_info line{};
    line.offset = offset;
    if (::ioctl(fd, GPIO_V2_GET_LINEINFO_IOCTL, &line) == 0) {
        return std::string(line.name, strnlen(line.name, sizeof line.name));
    }
#endif
    gpioline_info old{};
    old.line_offset = offset;
    if (::ioctl(fd, GPIO_GET_LINEINFO_IOCTL, &old) == 0) {
        return std::string(old.name, strnlen(old.name, sizeof old.name));
    }
    return std::nullopt;
}

std::vector<std::string> ChipLineNames(const std::string& path) {
    std::vector<std::string> names;
    // Not blocking, so that a pipe put in a chip's place is never waited for;
    // and only a character device is asked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return names;
    }
    struct stat status = {};
    gpiochip_info chip{};
    if (::fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) &&
        ::ioctl(fd, GPIO_GET_CHIPINFO_IOCTL, &chip) == 0) {
        const __u32 lines = std::min<__u32>(chip.lines, kMostLines);
        for (__u32 offset = 0; offset < lines; ++offset) {
            std::optional<std::string> name = KernelLineName(fd, offset);
            if (!name) {
                break;
            }
            names.push_back(std::move(*name));
        }
    }
    ::close(fd);
    return names;
}

}  // namespace

std::vector<std::vector<std::string>> ReadGpioChipLineNames(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // gpiochipN devices only; on a Pi 5 some are links to others.
        if (name.starts_with("gpiochip") && !entry.is_symlink(error)) {
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<std::string>> chips;
    chips.reserve(paths.size());
    for (const std::string& path : paths) {
        chips.push_back(ChipLineNames(path));
    }
    return chips;
}

}  // namespace pimask::drivers
