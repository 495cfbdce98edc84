/*
 * Finds GPIO 0 and 1 by line name and words the texts about them. Lookups return pointers into
 * kIdLines, which stay valid for the whole run and may be compared by address.
 */
#include "drivers/id_lines.h"

namespace pimask::drivers {

const IdLine* IdLineByName(std::string_view name, const LineNameTable* machineNames) {
    // The first column's name alone decides whose names count: if it is the Pi 4's, only ID_SDA
    // and ID_SCL are found, with any other only GPIO0 and GPIO1. This holds only while the two
    // kernels name that column differently.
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

std::optional<std::string> IdLinePi4NameWarning(const IdLine& line, std::string_view name) {
    if (name != line.pi5Name) {
        return std::nullopt;
    }
    // The words of Pi4NameWarning, for the two lines it does not know.
    return std::string(name) + " is named " + std::string(line.pi4Name) +
           " on a Pi 4, where hal_gpio cannot find " + std::string(name) +
           " (use --names pi4 for a Pi 4)";
}

void WarnIdLine(const IdLine& line, Role role, Warnings& warnings) {
    warnings.push_back(DescribeIdLine(line) + " is used as an " + std::string(RoleName(role)) +
                       ", but it is " + std::string(line.function) +
                       ", which the firmware reads at boot");
}

}  // namespace pimask::drivers
