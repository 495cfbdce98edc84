// Lists of lines as people write them: comma-separated GPIO numbers ("17",
// "GPIO17" in any case) or header pins ("pin11" in any case); and gpiod line
// names as a load line writes them.
#pragma once

#include <string_view>
#include <vector>

#include "core/pin_table.h"
#include "drivers/id_lines.h"

namespace pimask::drivers {

// The lines of the list in the order given; the empty list has none. Throws
// DriverError, naming the option, for an item that is neither form, a GPIO outside
// 2 to 27 or a header pin that carries none of them.
std::vector<const PinColumn*> ParseLineList(std::string_view list, std::string_view option);

// ParseLineList for hal_gpio, which also takes GPIO 0 and 1 (header pins 27
// and 28, the ID EEPROM's lines): those come apart from the columns.
struct GpioLineList {
    std::vector<const PinColumn*> columns;
    std::vector<const IdLine*> idLines;
};
GpioLineList ParseGpioLineList(std::string_view list, std::string_view option);

// The pieces of a comma-separated text, empty ones included: "a,,b" gives
// "a", "", "b"; the empty text gives one empty piece.
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// Reads a gpiod line name exactly as it is written: "GPIO<n>" (upper case, no
// leading zero) or a Pi 4 kernel's name ("SDA1"). Throws DriverError when the
// name is neither for one of GPIO2 to GPIO27.
const PinColumn& ColumnByLineName(std::string_view name, std::string_view parameter);

}  // namespace pimask::drivers
