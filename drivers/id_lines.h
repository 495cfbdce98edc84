// GPIO 0 and 1, header pins 27 and 28: the I2C lines of a HAT's ID EEPROM,
// which the firmware reads at boot. They are no columns of the window and
// hal_pi_gpio does not drive them, but hal_gpio takes them by name like any
// other line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/plan.h"
#include "drivers/line_names.h"
#include "drivers/warnings.h"

namespace pimask::drivers {

struct IdLine {
    int gpio;
    int headerPin;
    std::string_view pi5Name;  // GPIO0
    std::string_view pi4Name;  // ID_SDA
    std::string_view function;
};

inline constexpr std::array<IdLine, 2> kIdLines{{
    {0, 27, "GPIO0", "ID_SDA", "ID_SD, the HAT ID EEPROM's I2C data line"},
    {1, 28, "GPIO1", "ID_SCL", "ID_SC, the HAT ID EEPROM's I2C clock line"},
}};

// The ID line of that name: as either kernel names it, or with `machineNames`
// as the machine whose other lines those are names it (a Pi 4 kernel, which
// calls GPIO2 SDA1, calls GPIO0 ID_SDA). nullptr for any other name.
const IdLine* IdLineByName(std::string_view name, const LineNameTable* machineNames);

// "GPIO0 (pin 27)".
std::string DescribeIdLine(const IdLine& line);

// For an ID line named as a Pi 5 names it, written for no known machine: the
// warning that a Pi 4 kernel names it otherwise. Nothing for a Pi 4's name.
std::optional<std::string> IdLinePi4NameWarning(const IdLine& line, std::string_view name);

// The warning for an ID line in use: risky as plain GPIO.
void WarnIdLine(const IdLine& line, Role role, Warnings& warnings);

}  // namespace pimask::drivers
