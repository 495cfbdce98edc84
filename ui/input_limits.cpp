#include "ui/input_limits.h"

#include <algorithm>
#include <cstring>

#include "hal/file_reading.h"
#include "hal/machine_settings.h"

namespace pimask::ui {

namespace {

constexpr hal::ReadRules kWindowRules{.regularOnly = true, .largest = kLargestInput};

std::string TooLarge(std::size_t size) {
    return "holds " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kLargestInput >> 20) + " MiB a HAL or INI file can have here";
}

// Said of "it" (a file) or of "the text".
constexpr const char* kBinary = "is binary data (control bytes), not a HAL or INI text";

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

hal::LoadSettings WindowLoadSettings(const std::string& opened) {
    hal::LoadSettings settings = hal::MachineSettings();
    settings.readFile = [opened](const std::string& path) {
        std::string text = hal::ReadWholeFile(path, kWindowRules);
        if (path == opened && LooksBinary(text)) {
            throw hal::ReadError("cannot read '" + path + "': it " + kBinary);
        }
        return text;
    };
    return settings;
}

std::optional<std::string> RefusalOfText(std::string_view text) {
    if (text.size() > kLargestInput) {
        return "the text " + TooLarge(text.size());
    }
    if (LooksBinary(text)) {
        return std::string("the text ") + kBinary;
    }
    return std::nullopt;
}

}  // namespace pimask::ui
