// Which GPIO line takes each parallel-port pin in use: the user's --map,
// and a proposal for the rest.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/pin_table.h"
#include "port/parport_config.h"

namespace pimask::port {

// A parallel-port pin: its port (0 for the first of cfg=) and DB25 pin.
using PortPin = std::pair<int, int>;

struct PinInUse {
    PortPin pin;
    Direction direction;
};

using Mapping = std::map<PortPin, const PinColumn*>;

// "2=GPIO17,3=27,1.10=pin15": DB25 pin (PORT.PIN for a port after the
// first) = GPIO line (GPIOn or n) or header pin (pinNN). Throws PortError
// for a malformed item, a pin given twice or a line used twice, a header
// pin with no GPIO line, and a DB25 pin the configuration does not use.
Mapping ReadMap(std::string_view text, const std::vector<PinInUse>& inUse);

// `fixed` completed for every pin in use, in DB25 order: lines with no
// other use first, in header order, then the risky ones (the serial
// console, SPI0, I2C). Throws PortError when the pins outnumber the lines.
Mapping ProposeMapping(const std::vector<PinInUse>& inUse, Mapping fixed);

}  // namespace pimask::port
