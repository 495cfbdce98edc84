// What the window refuses to read before reading it: a file that cannot be
// a HAL or INI file (a folder, a pipe, a device, a binary or a huge file),
// or a text that cannot be one. Refusing first keeps the window from
// waiting on a pipe or reading for long. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pimask::ui {

// Far more than any machine configuration's file: LinuxCNC's largest
// sample HAL files are a few tens of kilobytes.
inline constexpr std::size_t kLargestInput = std::size_t{4} << 20;

// Why the file at `path` is not read, as one sentence naming it; nothing
// when it is a regular file of at most kLargestInput bytes, readable and
// text rather than binary data. Opening it never waits: a pipe is refused
// unopened.
std::optional<std::string> RefusalOfFile(const std::string& path);

// Why a text is not read: longer than kLargestInput, or binary data.
std::optional<std::string> RefusalOfText(std::string_view text);

}  // namespace pimask::ui
