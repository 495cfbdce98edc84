// The HAL objects a loaded GPIO driver creates: its lines' pins, its
// functions, and what HAL adds to each function.
#pragma once

#include <string>
#include <vector>

#include "core/pin_table.h"
#include "drivers/decode.h"

namespace pimask::drivers {

enum class HalKind { Pin, Parameter, Function };

// Seen from HAL: an In pin is written by others (and may take setp), an Out
// pin is written by the driver; a read-only parameter takes no setp.
enum class HalAccess { In, Out, ReadWrite, ReadOnly, None };

struct HalObject {
    std::string name;
    HalKind kind;
    HalAccess access;
    const PinColumn* column = nullptr;  // the header line of a line's pin
};

// Every pin, parameter and function of the driver for that load line: the
// lines' pins, the read and write functions, and the timing pin and
// parameters HAL adds to each function.
std::vector<HalObject> DriverObjects(const DecodedLine& decoded);

}  // namespace pimask::drivers
