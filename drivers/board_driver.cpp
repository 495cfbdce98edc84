#include "drivers/board_driver.h"

#include <array>

namespace pimask::drivers {

namespace {

// Model names of the boards whose header lines RP1 drives, as their device
// trees start them.
constexpr std::array<std::string_view, 2> kRp1Models{
    "Raspberry Pi 5",                 // Pi 5 Model B, Pi 500
    "Raspberry Pi Compute Module 5",  // with and without eMMC ("Lite")
};

}  // namespace

Driver DriverForModel(std::string_view model) {
    for (const std::string_view rp1Model : kRp1Models) {
        if (model.starts_with(rp1Model)) {
            return Driver::Gpio;
        }
    }
    return Driver::PiGpio;
}

}  // namespace pimask::drivers
