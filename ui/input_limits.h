// What the window refuses to read: a file that cannot be a HAL or INI file
// (a folder, a pipe, a device, a file of /proc, a binary or a huge file),
// or a text that cannot be one. Each file is opened once, without waiting,
// and refused from what that opened file is, so the window never waits on
// a pipe or reads for long. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hal/configuration.h"

namespace pimask::ui {

// Far more than any machine configuration's file: LinuxCNC's largest
// sample HAL files are a few tens of kilobytes.
inline constexpr std::size_t kLargestInput = std::size_t{4} << 20;

// This machine's settings, with each file of the configuration that
// `opened` begins read as the window reads files: a regular file of at most
// kLargestInput bytes, else hal::ReadError with the reason; `opened` itself
// is also refused when it is binary data rather than text.
hal::LoadSettings WindowLoadSettings(const std::string& opened);

// Why a text is not read: longer than kLargestInput, or binary data.
std::optional<std::string> RefusalOfText(std::string_view text);

}  // namespace pimask::ui
