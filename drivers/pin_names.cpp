/*
 * Builds HAL pin names from a header line and a role, and splits such names back into driver, line
 * and role. Composing branches on the driver: hal_pi_gpio names carry the header pin number,
 * hal_gpio names carry the line's name. Parsing finds the driver from the prefix, then hands the
 * remainder to that driver's parser. Both directions share the suffix constants, so a changed
 * suffix stays in step.
 */
#include "drivers/pin_names.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

#include "drivers/line_names.h"

namespace pimask::drivers {

namespace {

// The pins' suffixes, by the role their line has. hal_gpio's input has two.
constexpr std::string_view kOut = "out";
constexpr std::string_view kIn = "in";
constexpr std::string_view kInNot = "in-not";

// hal_pi_gpio names its pins after the header pin, with two digits.
std::string PiGpioPin(const PinColumn& column, std::string_view suffix) {
    std::array<char, 8> digits{};
    // Pads with a zero, so header pin 3 gives "03", the two-digit form that TwoDigits insists on.
    std::snprintf(digits.data(), digits.size(), "%02d", column.headerPin);
    return "hal_pi_gpio.pin-" + std::string(digits.data()) + "-" + std::string(suffix);
}

std::string GpioPin(std::string_view lineName, std::string_view suffix) {
    return "hal_gpio." + std::string(lineName) + "-" + std::string(suffix);
}

// "07" gives 7, while "7" and "007" give nothing. The casts matter because isdigit is undefined
// for a negative char.
std::optional<int> TwoDigits(std::string_view text) {
    if (text.size() != 2 || std::isdigit(static_cast<unsigned char>(text[0])) == 0 ||
        std::isdigit(static_cast<unsigned char>(text[1])) == 0) {
        return std::nullopt;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

std::optional<LinePinName> ParsePiGpioPin(std::string_view rest) {
    if (!rest.starts_with("pin-")) {
        return std::nullopt;
    }
    rest.remove_prefix(4);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> number = TwoDigits(rest.substr(0, dash));
    const std::string_view suffix = rest.substr(dash + 1);
    if (!number || (suffix != kOut && suffix != kIn)) {
        return std::nullopt;
    }
    // The column may be nullptr here, so the number is kept as well to let a caller still name the
    // pin.
    return LinePinName{Driver::PiGpio,
                       ColumnByHeaderPin(*number),
                       suffix == kOut ? Role::Output : Role::Input,
                       {},
                       *number};
}

// "-in-not" before "-in", which it ends in too.
std::optional<LinePinName> ParseGpioPin(std::string_view rest) {
    for (const auto& [suffix, role] :
         {std::pair{kOut, Role::Output}, std::pair{kInNot, Role::Input},
          std::pair{kIn, Role::Input}}) {
        // The size test demands at least one character of line name and keeps the index below from
        // wrapping: "-out" is refused, "A-out" gives "A".
        if (rest.size() > suffix.size() + 1 && rest.ends_with(suffix) &&
            rest[rest.size() - suffix.size() - 1] == '-') {
            const std::string_view line = rest.substr(0, rest.size() - suffix.size() - 1);
            return LinePinName{Driver::Gpio, ColumnByKnownLineName(line), role, std::string(line),
                               0};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> HalPinNames(Driver driver, const PinColumn& column, Role role,
                                     std::string_view lineName) {
    if (role == Role::Unused) {
        return {};
    }
    if (driver == Driver::PiGpio) {
        return {PiGpioPin(column, role == Role::Output ? kOut : kIn)};
    }
    return GpioLinePins(lineName.empty() ? LineName(column) : std::string(lineName), role);
}

std::vector<std::string> GpioLinePins(std::string_view lineName, Role role) {
    if (role == Role::Unused) {
        return {};
    }
    if (role == Role::Output) {
        return {GpioPin(lineName, kOut)};
    }
    return {GpioPin(lineName, kIn), GpioPin(lineName, kInNot)};
}

std::optional<LinePinName> ParseLinePin(std::string_view name) {
    const std::optional<Driver> driver = DriverOfName(name);
    if (!driver) {
        return std::nullopt;
    }
    // The 1 skips the separator, so "hal_gpio.GPIO17-out" leaves "GPIO17-out". A name ending right
    // after the driver's name would make substr throw.
    const std::string_view rest = name.substr(DriverName(*driver).size() + 1);
    return *driver == Driver::PiGpio ? ParsePiGpioPin(rest) : ParseGpioPin(rest);
}

}  // namespace pimask::drivers
