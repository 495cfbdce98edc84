#include "drivers/board_driver.h"

#include <algorithm>
#include <fstream>

namespace pimask::drivers {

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
        std::ifstream stream{std::string(file), std::ios::binary};
        if (!stream) {
            continue;
        }
        std::string model(kLongestModel, '\0');
        stream.read(model.data(), static_cast<std::streamsize>(model.size()));
        model.resize(static_cast<std::size_t>(stream.gcount()));
        model.resize(std::min(model.find('\0'), model.size()));
        while (!model.empty() && (model.back() == '\n' || model.back() == ' ')) {
            model.pop_back();
        }
        return model;
    }
    return {};
}

Driver DriverForModel(std::string_view model) {
    for (const std::string_view rp1Model : kRp1Models) {
        if (model.starts_with(rp1Model)) {
            return Driver::Gpio;
        }
    }
    return Driver::PiGpio;
}

Driver DriverOfThisBoard(std::span<const std::string_view> files) {
    return DriverForModel(ReadBoardModel(files));
}

}  // namespace pimask::drivers
