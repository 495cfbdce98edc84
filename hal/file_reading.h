// Reading a whole file, once: it is opened once and everything it is found
// to be is learnt from that opened file, so that another program swapping
// it meanwhile cannot slip anything else in.
#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

namespace pimask::hal {

// A file that cannot be read: the check stops with exit status 2.
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What is read of a file that does not say how long it is (a pipe, a
// device, a file of /proc): no HAL or INI file comes near it, and
// /dev/zero never ends.
inline constexpr std::size_t kMaxUnsizedRead = std::size_t{16} << 20;

// How a file is read. The defaults read as halcmd does, whatever the file
// is: a pipe is waited for. The window, which must never wait, asks for
// regular files only.
struct ReadRules {
    // A regular file only, opened without waiting: a pipe, a device, a
    // socket or a file of /proc (which the kernel makes up as it is read,
    // some of them waiting or taking what they give) is refused before it
    // is opened, and a file another program holds a lease on is busy.
    bool regularOnly = false;
    // The most bytes read; a larger file is refused.
    std::size_t largest = std::numeric_limits<std::size_t>::max();
};

// The whole file, or ReadError naming it and the reason: a folder, a file
// that cannot be opened or read, a regular file that grows while it is read,
// any other file that goes on past kMaxUnsizedRead, and what `rules` refuse.
std::string ReadWholeFile(const std::string& path, const ReadRules& rules = {});

}  // namespace pimask::hal
