// The wiring table of a port, as both faces show it: DB25 pin, GPIO line,
// header pin, direction, inversion and the signals, one row a pin.
#pragma once

#include <string>
#include <vector>

#include "core/plan.h"
#include "port/port.h"

namespace pimask::port {

using WiringTableRow = std::vector<std::string>;

// The heading first, then one row per pin in DB25 order; a DB25 pin of a
// second port is written PORT.PIN. Every cell is ASCII but the signals,
// which are the configuration's own names.
std::vector<WiringTableRow> WiringTable(const PortResult& result);

// The plan of the header the wiring makes: each line an output or input
// as its DB25 pin was, every other line unused.
Plan PlanOfWiring(const PortResult& result);

}  // namespace pimask::port
