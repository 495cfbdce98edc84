// The words ReadWholeFile refuses a file with, on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hal/file_reading.h"

namespace pimask::hal {

inline constexpr std::string_view kFolder = "it is a folder";
inline constexpr std::string_view kNotRegular =
    "it is not a regular file (a pipe, a socket or a device)";
inline constexpr std::string_view kProcFile =
    "it is a file of /proc, which the kernel makes up as it is read: not a HAL or INI file";
inline constexpr std::string_view kBusy =
    "it is busy: another program holds a lease on it; try again once that program lets go";

inline std::string Named(const std::string& path, std::string_view reason) {
    return "cannot read '" + path + "': " + std::string(reason);
}

// "4 MiB", or the bytes where the amount is no whole number of MiB.
inline std::string Amount(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

inline std::string TooLarge(std::uintmax_t size, std::size_t largest) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + Amount(largest) +
           " a HAL or INI file can have here";
}

// Why a file that gave more than `limit` bytes is refused.
inline std::string OverLimit(bool sized, std::size_t limit, const ReadRules& rules) {
    if (limit == rules.largest) {
        return "it holds more than the " + Amount(limit) + " a HAL or INI file can have here";
    }
    if (sized) {
        return "it grew while it was read";
    }
    return "it goes on past " + Amount(limit) + ", more than any HAL or INI file holds";
}

}  // namespace pimask::hal
