#include "ui/board_driver.h"

#include <algorithm>

#include "drivers/board_driver.h"
#include "hal/file_reading.h"

namespace pimask::ui {

namespace {

// A model is a short zero-terminated string; a longer file is no model.
constexpr std::size_t kLongestModel = 256;

}  // namespace

std::string ReadBoardModel(std::span<const std::string_view> files) {
    for (const std::string_view file : files) {
        // Read as the window reads files: a regular file only, opened without
        // waiting, so a pipe or device put in its place is passed over.
        std::string model;
        try {
            model = hal::ReadWholeFile(std::string(file), {true, kLongestModel});
        } catch (const hal::ReadError&) {
            continue;
        }
        model.resize(std::min(model.find('\0'), model.size()));
        while (!model.empty() && (model.back() == '\n' || model.back() == ' ')) {
            model.pop_back();
        }
        return model;
    }
    return {};
}

drivers::Driver DriverOfThisBoard(std::span<const std::string_view> files) {
    return drivers::DriverForModel(ReadBoardModel(files));
}

}  // namespace pimask::ui
