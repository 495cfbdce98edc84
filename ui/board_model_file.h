// Reading the file that names the board's model: a short regular file of
// the kernel's. Whatever else stands at its name (a pipe, a device) is
// passed over unread, so that the window never waits on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pimask::ui {

// At most `most` bytes from the start of the regular file `path`; nothing
// when it is missing, unreadable or not a regular file.
std::optional<std::string> ReadModelFile(std::string_view path, std::size_t most);

}  // namespace pimask::ui
