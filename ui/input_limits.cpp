#include "ui/input_limits.h"

#include <algorithm>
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

constexpr const char* kBinary = "it is binary data (control bytes), not a HAL or INI text";

// More than one byte in a hundred a control byte other than the blanks and
// line ends text uses: a program, a picture or an archive. A HAL file with
// a stray zero byte is still text, which check reads as halcmd does.
bool LooksBinary(std::string_view bytes) {
    const auto control = std::ranges::count_if(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && std::strchr("\t\n\v\f\r", byte) == nullptr) || byte == 0x7F;
    });
    return static_cast<std::size_t>(control) * 100 > bytes.size();
}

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
    if (LooksBinary(std::string_view(bytes.data(), got))) {
        return Named(path, kBinary);
    }
    return std::nullopt;
}

std::optional<std::string> RefusalOfText(std::string_view text) {
    if (text.size() > kLargestInput) {
        return "the text is not read: " + TooLarge(text.size());
    }
    if (LooksBinary(text)) {
        return std::string("the text is not read: ") + kBinary;
    }
    return std::nullopt;
}

}  // namespace pimask::ui
