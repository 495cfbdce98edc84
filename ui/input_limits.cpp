#include "ui/input_limits.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pimask::ui {

namespace fs = std::filesystem;

namespace {

std::string Named(const std::string& path, const std::string& reason) {
    return "cannot read '" + path + "': " + reason;
}

std::string TooLarge(std::uintmax_t size) {
    return "it holds " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kLargestInput >> 20) + " MiB a HAL or INI file can have here";
}

constexpr const char* kBinary = "it holds a zero byte, so it is not a text file";

}  // namespace

std::optional<std::string> RefusalOfFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        return Named(path, error.message());
    }
    if (fs::is_directory(status)) {
        return Named(path, "it is a folder");
    }
    // A pipe would keep the window waiting for a writer, a device for ever.
    if (!fs::is_regular_file(status)) {
        return Named(path, "it is not a regular file (a pipe, a socket or a device)");
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return Named(path, error.message());
    }
    if (size > kLargestInput) {
        return Named(path, TooLarge(size));
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return Named(path, std::strerror(errno));
    }
    // One more byte than allowed shows a file that grew since its size was read.
    std::vector<char> bytes(kLargestInput + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return Named(path, "read error");
    }
    if (got > kLargestInput) {
        return Named(path, TooLarge(got));
    }
    if (std::memchr(bytes.data(), '\0', got) != nullptr) {
        return Named(path, kBinary);
    }
    return std::nullopt;
}

std::optional<std::string> RefusalOfText(std::string_view text) {
    if (text.size() > kLargestInput) {
        return "the text is not read: " + TooLarge(text.size());
    }
    if (text.find('\0') != std::string_view::npos) {
        return std::string("the text is not read: ") + kBinary;
    }
    return std::nullopt;
}

}  // namespace pimask::ui
