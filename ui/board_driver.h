// The driver the window starts on: the one the board it runs on can load,
// from the model its device tree names (drivers/board_driver.h).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "drivers/driver.h"

namespace pimask::ui {

// Where Linux shows the device tree's model; the second is the first's
// target, and is what hal_pi_gpio reads.
inline constexpr std::array<std::string_view, 2> kBoardModelFiles{
    "/proc/device-tree/model",
    "/sys/firmware/devicetree/base/model",
};

// The model of the first of `files` that is a regular file and can be read
// ("Raspberry Pi 5 Model B Rev 1.0"), without the terminating zero byte;
// empty when none can. Anything else at a name (a pipe, a device) is passed
// over unopened, never waited for.
std::string ReadBoardModel(std::span<const std::string_view> files = kBoardModelFiles);

// DriverForModel of ReadBoardModel(files).
drivers::Driver DriverOfThisBoard(std::span<const std::string_view> files = kBoardModelFiles);

}  // namespace pimask::ui
