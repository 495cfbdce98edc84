// Systems without POSIX files: no device tree names a model there, but a
// regular file at the name is read all the same.
#include <filesystem>
#include <fstream>

#include "ui/board_model_file.h"

namespace pimask::ui {

std::optional<std::string> ReadModelFile(std::string_view path, std::size_t most) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
        return std::nullopt;
    }
    std::ifstream stream{std::string(path), std::ios::binary};
    if (!stream) {
        return std::nullopt;
    }
    std::string text(most, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

}  // namespace pimask::ui
