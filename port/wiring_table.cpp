/*
 * Turns a port's result into the text table to show and into the header plan, both read from the
 * same wiring rows, whose column pointers must not be null.
 */
#include "port/wiring_table.h"

namespace pimask::port {

namespace {

// Pins of port 0 stay bare: {0, 7} gives "7", while {1, 7} gives "1.7".
std::string Db25(const PortPin& pin) {
    return (pin.first == 0 ? "" : std::to_string(pin.first) + ".") + std::to_string(pin.second);
}

}  // namespace

std::vector<WiringTableRow> WiringTable(const PortResult& result) {
    std::vector<WiringTableRow> rows{{"DB25", "GPIO", "PIN", "DIRECTION", "INVERTED", "SIGNAL"}};
    for (const WiringRow& row : result.wiring) {
        rows.push_back({Db25(row.pin), "GPIO" + std::to_string(row.column->gpio),
                        std::to_string(row.column->headerPin),
                        row.direction == Direction::Output ? "output" : "input",
                        row.inverted ? "yes" : "no", row.signals.empty() ? "-" : row.signals});
    }
    return rows;
}

Plan PlanOfWiring(const PortResult& result) {
    // Lines that no row names keep this value-initialised role.
    Plan plan{};
    for (const WiringRow& row : result.wiring) {
        plan[Index(*row.column)] = row.direction == Direction::Output ? Role::Output : Role::Input;
    }
    return plan;
}

}  // namespace pimask::port
