// ReadWholeFile where there is no POSIX open(2): the C library's stdio. The
// file's type and size come from its name, so a file swapped meanwhile is
// caught only by its size.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hal/file_reading.h"
#include "hal/file_reading_words.h"

namespace pimask::hal {

std::string ReadWholeFile(const std::string& path, const ReadRules& rules) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        throw ReadError(Named(path, kFolder));
    }
    if (rules.regularOnly && error) {
        throw ReadError(Named(path, error.message()));
    }
    if (rules.regularOnly && !fs::is_regular_file(status)) {
        throw ReadError(Named(path, kNotRegular));
    }
    const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(path, error) : 0;
    const bool sized = !error && size > 0;
    if (sized && size > rules.largest) {
        throw ReadError(Named(path, TooLarge(size, rules.largest)));
    }
    const std::size_t limit =
        std::min(sized ? static_cast<std::size_t>(size) : kMaxUnsizedRead, rules.largest);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw ReadError(Named(path, std::strerror(errno)));
    }
    std::string text;
    text.reserve(limit);
    std::array<char, 65536> buffer{};
    // A short read means the end or an error: no read is made after either.
    // One byte past the limit is asked for, to see whether there is more.
    std::size_t got = buffer.size();
    while (got == buffer.size() && text.size() <= limit) {
        got = std::fread(buffer.data(), 1, buffer.size(), file);
        text.append(buffer.data(), std::min(got, limit + 1 - text.size()));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        throw ReadError(Named(path, "read error"));
    }
    if (text.size() > limit) {
        throw ReadError(Named(path, OverLimit(sized, limit, rules)));
    }
    return text;
}

}  // namespace pimask::hal
