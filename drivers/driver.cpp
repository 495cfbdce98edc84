/*
 * Holds the drivers' names and parameter lists, and maps between a driver and its name. The
 * lookups by name match exactly and case-sensitively, and give nullopt for a name that fits
 * neither driver.
 */
#include "drivers/driver.h"

#include <array>

namespace pimask::drivers {

namespace {

struct DriverEntry {
    Driver driver;
    std::string_view name;
};

constexpr std::array kDrivers{
    DriverEntry{Driver::PiGpio, "hal_pi_gpio"},
    DriverEntry{Driver::Gpio, "hal_gpio"},
};

constexpr std::array<std::string_view, 2> kPiGpioParameters{"dir", "exclude"};
// The order matters: the decoder takes everything after the first two entries as modifiers, so
// inputs and outputs must stay in front.
constexpr std::array<std::string_view, 9> kGpioParameters{
    "inputs",     "outputs",     "invert",   "reset",  "opendrain",
    "opensource", "biasdisable", "pulldown", "pullup",
};

}  // namespace

std::string_view DriverName(Driver driver) {
    for (const DriverEntry& entry : kDrivers) {
        if (entry.driver == driver) {
            return entry.name;
        }
    }
    return {};
}

std::optional<Driver> DriverByName(std::string_view name) {
    for (const DriverEntry& entry : kDrivers) {
        if (entry.name == name) {
            return entry.driver;
        }
    }
    return std::nullopt;
}

std::optional<Driver> DriverOfName(std::string_view name) {
    for (const DriverEntry& entry : kDrivers) {
        // The size test comes first so that indexing the character after the name stays in range.
        // A bare "hal_gpio" therefore gives nullopt, while "hal_gpio.read" matches.
        if (name.size() > entry.name.size() && name.starts_with(entry.name) &&
            name[entry.name.size()] == '.') {
            return entry.driver;
        }
    }
    return std::nullopt;
}

std::span<const std::string_view> ParameterNames(Driver driver) {
    if (driver == Driver::PiGpio) {
        return kPiGpioParameters;
    }
    return kGpioParameters;
}

}  // namespace pimask::drivers
