#include "ui/board_driver.h"

#include <algorithm>
#include <optional>

#include "ui/board_model_file.h"

namespace pimask::ui {

namespace {

// A model is a short zero-terminated string; nothing past this is read.
constexpr std::size_t kLongestModel = 256;

// Model names of the boards whose header lines RP1 drives, as their device
// trees start them.
constexpr std::array<std::string_view, 2> kRp1Models{
    "Raspberry Pi 5",                 // Pi 5 Model B, Pi 500
    "Raspberry Pi Compute Module 5",  // with and without eMMC ("Lite")
};

}  // namespace

std::string ReadBoardModel(std::span<const std::string_view> files) {
    for (const std::string_view file : files) {
        std::optional<std::string> read = ReadModelFile(file, kLongestModel);
        if (!read) {
            continue;
        }
        std::string& model = *read;
        model.resize(std::min(model.find('\0'), model.size()));
        while (!model.empty() && (model.back() == '\n' || model.back() == ' ')) {
            model.pop_back();
        }
        return model;
    }
    return {};
}

drivers::Driver DriverForModel(std::string_view model) {
    for (const std::string_view rp1Model : kRp1Models) {
        if (model.starts_with(rp1Model)) {
            return drivers::Driver::Gpio;
        }
    }
    return drivers::Driver::PiGpio;
}

drivers::Driver DriverOfThisBoard(std::span<const std::string_view> files) {
    return DriverForModel(ReadBoardModel(files));
}

}  // namespace pimask::ui
