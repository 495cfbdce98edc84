#include "drivers/id_lines.h"

namespace pimask::drivers {

const IdLine* IdLineByName(std::string_view name, const LineNameTable* machineNames) {
    const bool pi4 =
        machineNames != nullptr && (*machineNames)[0] == KnownLineNames(Naming::Pi4)[0];
    for (const IdLine& line : kIdLines) {
        const bool pi5Name = name == line.pi5Name && (machineNames == nullptr || !pi4);
        const bool pi4Name = name == line.pi4Name && (machineNames == nullptr || pi4);
        if (pi5Name || pi4Name) {
            return &line;
        }
    }
    return nullptr;
}

std::string DescribeIdLine(const IdLine& line) {
    return std::string(line.pi5Name) + " (pin " + std::to_string(line.headerPin) + ")";
}

void WarnIdLine(const IdLine& line, Role role, Warnings& warnings) {
    warnings.push_back(DescribeIdLine(line) + " is used as an " + std::string(RoleName(role)) +
                       ", but it is " + std::string(line.function) +
                       ", which the firmware reads at boot");
}

}  // namespace pimask::drivers
