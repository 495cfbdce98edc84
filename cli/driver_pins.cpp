/*
 * Works in both directions between load lines and HAL names. DriverObjects lists the pins,
 * functions and parameters that a decoded line creates; ParseLinePin takes a pin's name apart into
 * driver, line and role. The parsers must accept the forms that HalPinNames writes, so a change to
 * the naming there has to be repeated here.
 */
#include "driver_pins.h"

#include <cctype>

#include "line_names.h"

namespace pimask::cli {

namespace {

// HAL gives each exported function a pin with its run time and parameters
// with the longest one.
void AddFunction(std::vector<HalObject>& objects, const std::string& name) {
    objects.push_back({name, HalKind::Function, HalAccess::None});
    objects.push_back({name + ".time", HalKind::Pin, HalAccess::Out});
    objects.push_back({name + ".tmax", HalKind::Parameter, HalAccess::ReadWrite});
    objects.push_back({name + ".tmax-increased", HalKind::Parameter, HalAccess::ReadOnly});
}

// Accepts exactly two digits, the width HalPinNames writes: "07" gives 7, while "7" and "007" give
// nothing.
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
    // Splits at the first dash: "11-out" gives 11 and "out". "11-in-not" leaves "in-not", which is
    // refused, as this driver has no such pin.
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> number = TwoDigits(rest.substr(0, dash));
    const std::string_view suffix = rest.substr(dash + 1);
    if (!number || (suffix != "out" && suffix != "in")) {
        return std::nullopt;
    }
    return LinePinName{Driver::PiGpio,
                       ColumnByHeaderPin(*number),
                       suffix == "out" ? Role::Output : Role::Input,
                       {},
                       *number};
}

std::optional<LinePinName> ParseGpioPin(std::string_view rest) {
    for (const auto& [suffix, role] : {std::pair{std::string_view("-out"), Role::Output},
                                       std::pair{std::string_view("-in-not"), Role::Input},
                                       std::pair{std::string_view("-in"), Role::Input}}) {
        // Matching from the end lets a line name contain dashes itself. No name can end in two of
        // these suffixes, so their order does not matter. The size test refuses a bare "-out",
        // which has no line name.
        if (rest.size() > suffix.size() && rest.ends_with(suffix)) {
            const std::string_view line = rest.substr(0, rest.size() - suffix.size());
            return LinePinName{Driver::Gpio, ColumnByKnownLineName(line), role, std::string(line),
                               0};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<HalObject> DriverObjects(const DecodedLine& decoded) {
    std::vector<HalObject> objects;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(decoded.plan, column);
        for (const std::string& pin :
             HalPinNames(decoded.driver, column, role, decoded.names[column.columnIndex])) {
            // Directions are seen from the driver: it reads the pin of an output line from HAL,
            // hence In, and writes the pin of an input line, hence Out.
            objects.push_back({pin, HalKind::Pin,
                               role == Role::Output ? HalAccess::In : HalAccess::Out, &column});
        }
    }
    const std::string driver(DriverName(decoded.driver));
    AddFunction(objects, driver + ".read");
    AddFunction(objects, driver + ".write");
    if (decoded.hasResetList) {
        AddFunction(objects, driver + ".reset");
        objects.push_back({driver + ".reset_ns", HalKind::Parameter, HalAccess::ReadWrite});
    }
    return objects;
}

std::optional<Driver> DriverOfName(std::string_view name) {
    for (const Driver driver : {Driver::PiGpio, Driver::Gpio}) {
        // The dot belongs to the prefix, so a longer component name that merely starts with
        // hal_gpio does not match.
        const std::string prefix = std::string(DriverName(driver)) + ".";
        if (name.starts_with(prefix)) {
            return driver;
        }
    }
    return std::nullopt;
}

std::optional<LinePinName> ParseLinePin(std::string_view name) {
    const std::optional<Driver> driver = DriverOfName(name);
    if (!driver) {
        return std::nullopt;
    }
    // DriverOfName has matched the prefix with its dot, so the offset is within the name. The rest
    // may be empty, or a function such as "read"; both parsers then return nullopt.
    const std::string_view rest = name.substr(DriverName(*driver).size() + 1);
    return *driver == Driver::PiGpio ? ParsePiGpioPin(rest) : ParseGpioPin(rest);
}

}  // namespace pimask::cli
