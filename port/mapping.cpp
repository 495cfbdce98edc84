/*
 * Pairs DB25 pins with GPIO lines in two steps that the caller chains. ReadMap parses the user's
 * comma-separated items, checks each against the pins in use, and returns a partial Mapping with
 * no line used twice. ProposeMapping takes that result by value and gives the remaining pins the
 * first free lines of a preference table. Both hand out pointers to pin table columns, and bad
 * input ends in a PortError.
 */
#include "port/mapping.h"

#include <algorithm>
#include <array>
#include <set>

#include "port/integer_text.h"
#include "port/port_error.h"

namespace pimask::port {

namespace {

// GPIO lines by header pin, the lines with a second use on the board last:
// UART (14, 15), SPI0 (7 to 11), I2C1 with its fixed pull-ups (2, 3).
constexpr std::array kPreference{4,  17, 18, 27, 22, 23, 24, 25, 5,  6, 12, 13, 19,
                                 16, 26, 20, 21, 14, 15, 10, 9,  11, 8, 7,  2,  3};

// Without a dot the port is 0, so 2 and 0.2 mean the same pin; 1.10 gives port 1, pin 10. Ranges
// are left to ReadMap's check against the pins in use.
std::optional<PortPin> ReadPortPin(std::string_view text) {
    int port = 0;
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        const std::optional<int> number = ReadInteger(text.substr(0, dot));
        if (!number) {
            return std::nullopt;
        }
        port = *number;
        text.remove_prefix(dot + 1);
    }
    const std::optional<int> db25 = ReadInteger(text);
    if (!db25) {
        return std::nullopt;
    }
    return PortPin{port, *db25};
}

// The prefixes are case-sensitive, and a null result covers both an unreadable number and one the
// pin table does not know.
const PinColumn* ReadLine(std::string_view text) {
    if (text.starts_with("pin")) {
        const std::optional<int> header = ReadInteger(text.substr(3));
        return header ? ColumnByHeaderPin(*header) : nullptr;
    }
    if (text.starts_with("GPIO")) {
        text.remove_prefix(4);
    }
    const std::optional<int> gpio = ReadInteger(text);
    return gpio ? ColumnByGpio(*gpio) : nullptr;
}

std::string Describe(const PortPin& pin) {
    return (pin.first == 0 ? std::string() : std::to_string(pin.first) + ".") +
           std::to_string(pin.second);
}

}  // namespace

Mapping ReadMap(std::string_view text, const std::vector<PinInUse>& inUse) {
    Mapping mapping;
    std::set<const PinColumn*> taken;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // A comma at the very end leaves an empty text and ends the loop, while an empty item
        // between two commas has no '=' and is refused below.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const std::optional<PortPin> pin =
            equals == std::string_view::npos ? std::nullopt : ReadPortPin(item.substr(0, equals));
        if (!pin) {
            throw PortError("--map: '" + std::string(item) +
                            "' is not DB25=GPIO (such as 2=GPIO17 or 3=pin13)");
        }
        const PinColumn* column = ReadLine(item.substr(equals + 1));
        if (column == nullptr) {
            throw PortError("--map: '" + std::string(item.substr(equals + 1)) +
                            "' is not one of GPIO 2 to 27 (GPIOn, n, or the header pin as pinNN)");
        }
        if (std::none_of(inUse.begin(), inUse.end(),
                         [&](const PinInUse& use) { return use.pin == *pin; })) {
            throw PortError("--map: DB25 pin " + Describe(*pin) +
                            " is not used by the configuration");
        }
        if (!mapping.emplace(*pin, column).second) {
            throw PortError("--map: DB25 pin " + Describe(*pin) + " is given twice");
        }
        if (!taken.insert(column).second) {
            throw PortError("--map: GPIO" + std::to_string(column->gpio) + " (pin " +
                            std::to_string(column->headerPin) + ") is given to two DB25 pins");
        }
    }
    return mapping;
}

Mapping ProposeMapping(const std::vector<PinInUse>& inUse, Mapping fixed) {
    if (inUse.size() > kColumnCount) {
        throw PortError("the configuration uses " + std::to_string(inUse.size()) +
                        " parallel-port pins, more than the " + std::to_string(kColumnCount) +
                        " GPIO lines of the Pi's header");
    }
    std::set<int> taken;
    for (const auto& [pin, column] : fixed) {
        taken.insert(column->gpio);
    }
    std::size_t next = 0;
    for (const PinInUse& use : inUse) {
        if (fixed.contains(use.pin)) {
            continue;
        }
        // Lines fixed by the user are skipped: with GPIO17 fixed, the first two free pins get
        // GPIO4 and GPIO18. The table holds GPIO 2 to 27 once each, and fixed pins must also be in
        // inUse, so the size check above keeps next within the table.
        while (taken.contains(kPreference.at(next))) {
            ++next;
        }
        taken.insert(kPreference.at(next));
        fixed.emplace(use.pin, ColumnByGpio(kPreference.at(next)));
    }
    return fixed;
}

}  // namespace pimask::port
