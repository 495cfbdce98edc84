/*
 * Keeps what the tool knows of the two drivers: their names, their parameters and the HAL pins
 * that follow from a line's role. DriverName and DriverByName search the same table in opposite
 * directions, so one entry serves both.
 */
#include "driver.h"

#include <array>
#include <cstdio>

namespace pimask::cli {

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
// inputs and outputs must stay first: decode takes everything after the second name for a
// modifier.
constexpr std::array<std::string_view, 9> kGpioParameters{
    "inputs",     "outputs",     "invert",   "reset",  "opendrain",
    "opensource", "biasdisable", "pulldown", "pullup",
};

// hal_pi_gpio names its pins after the header pin, with two digits.
std::string PiGpioPin(const PinColumn& column, std::string_view suffix) {
    // Pin 3 becomes "03", as in hal_pi_gpio.pin-03-out. snprintf is bound by the buffer's size, so
    // it cannot write past it.
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%02d", column.headerPin);
    return "hal_pi_gpio.pin-" + std::string(digits.data()) + "-" + std::string(suffix);
}

std::string GpioPin(std::string_view lineName, std::string_view suffix) {
    return "hal_gpio." + std::string(lineName) + "-" + std::string(suffix);
}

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

std::span<const std::string_view> ParameterNames(Driver driver) {
    if (driver == Driver::PiGpio) {
        return kPiGpioParameters;
    }
    return kGpioParameters;
}

std::vector<std::string> HalPinNames(Driver driver, const PinColumn& column, Role role,
                                     std::string_view lineName) {
    if (role == Role::Unused) {
        return {};
    }
    if (driver == Driver::PiGpio) {
        return {PiGpioPin(column, role == Role::Output ? "out" : "in")};
    }
    const std::string name = lineName.empty() ? LineName(column) : std::string(lineName);
    if (role == Role::Output) {
        return {GpioPin(name, "out")};
    }
    // An input gets two pins, the second with the suffix in-not: SDA1 gives hal_gpio.SDA1-in and
    // hal_gpio.SDA1-in-not.
    return {GpioPin(name, "in"), GpioPin(name, "in-not")};
}

}  // namespace pimask::cli
