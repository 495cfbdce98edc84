// The line names of the GPIO chips, through the kernel's GPIO character
// devices (/dev/gpiochipN), which is what libgpiod reads too.
#include <fcntl.h>
#include <linux/gpio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "line_names.h"

namespace pimask::cli {

namespace {

std::vector<std::string> ChipLineNames(const std::string& path) {
    std::vector<std::string> names;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return names;
    }
    gpiochip_info chip{};
    if (::ioctl(fd, GPIO_GET_CHIPINFO_IOCTL, &chip) == 0) {
        for (__u32 offset = 0; offset < chip.lines; ++offset) {
            gpio_v2_line_info line{};
            line.offset = offset;
            if (::ioctl(fd, GPIO_V2_GET_LINEINFO_IOCTL, &line) != 0) {
                break;
            }
            names.emplace_back(line.name, strnlen(line.name, sizeof line.name));
        }
    }
    ::close(fd);
    return names;
}

}  // namespace

std::vector<std::vector<std::string>> ReadGpioChipLineNames() {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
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

}  // namespace pimask::cli
