// decode's reading of one load line: halcmd's split of the line, then the
// driver's reading of its parameters.
#pragma once

#include <string_view>

#include "drivers/decode.h"

namespace pimask::halcheck {

// The line is read as halcmd reads a line of a HAL file, but with nothing
// substituted: its comment cut, its words split at every C isspace
// character outside quotes. Throws DriverError for a line halcmd refuses (a
// quote never closed, a carriage return inside, too many words), for a
// text that halcmd would read as several lines (a line end inside it, or
// words after the characters it reads at once, with a warning where only
// blanks or a comment come after them), and as DecodeParameters does.
drivers::DecodedLine DecodeLine(std::string_view line, drivers::Warnings& warnings,
                                const drivers::LineNameTable* machineNames = nullptr,
                                const drivers::TargetMachine& machine = drivers::ThisMachine());

}  // namespace pimask::halcheck
