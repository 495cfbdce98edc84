/*
 * Reads lists of lines into pointers to table entries. Lists typed by people are split at commas,
 * trimmed, and each item is taken apart by NumberOfItem into a number and its kind, which
 * ParseItem looks up as a GPIO or a header pin. ParseGpioLineList first offers each item to
 * IdLineOfItem. ColumnByLineName is stricter and stands apart: it takes one name from a load line,
 * with no trimming and no change of case.
 */
#include "drivers/line_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "core/text.h"
#include "drivers/driver_error.h"
#include "drivers/line_names.h"

namespace pimask::drivers {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, and a plain char may be
               // negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A whole text of decimal digits, or nothing. Long runs of digits that do not
// fit an int come back as nothing too, and are reported as malformed.
std::optional<int> WholeNumber(std::string_view digits) {
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars stops at the first character it cannot use, so "17x" yields 17 without an error
    // and only the test of `stop` refuses it. The test for empty text must stay ahead of those
    // that call front().
    if (digits.empty() || error != std::errc{} || stop != end || digits.front() == '+' ||
        digits.front() == '-') {
        return std::nullopt;
    }
    return value;
}

const PinColumn& GpioColumn(int gpio) {
    const PinColumn* column = ColumnByGpio(gpio);
    if (column == nullptr) {
        throw DriverError("GPIO " + std::to_string(gpio) +
                          " is not a line of the header: use GPIO 2 to 27");
    }
    return *column;
}

// An item's number, and whether it is a header pin's.
struct ItemNumber {
    std::optional<int> number;
    bool isPin = false;
};

ItemNumber NumberOfItem(std::string_view item) {
    const bool isPin = StartsWithNoCase(item, "pin");
    const bool isGpio = StartsWithNoCase(item, "gpio");
    // A number without a prefix counts as a GPIO. A prefix alone, such as "pin", leaves no digits
    // and so gives no number.
    const std::string_view digits = isPin ? item.substr(3) : isGpio ? item.substr(4) : item;
    return {WholeNumber(digits), isPin};
}

// The ID line the item names ("0", "GPIO1", "pin27"), or nullptr.
const IdLine* IdLineOfItem(std::string_view item) {
    const ItemNumber parsed = NumberOfItem(item);
    for (const IdLine& line : kIdLines) {
        // "pin27" is compared with the header pins and gives GPIO 0, while "27" is compared with
        // the GPIO numbers and matches neither line. A malformed item has no number, which equals
        // no int, so it falls through to ParseItem and is reported there.
        if (parsed.number == (parsed.isPin ? line.headerPin : line.gpio)) {
            return &line;
        }
    }
    return nullptr;
}

const PinColumn& ParseItem(std::string_view item, std::string_view option) {
    const auto [number, isPin] = NumberOfItem(item);
    if (!number) {
        throw DriverError(std::string(option) + ": " + Quoted(item) +
                          " is neither a GPIO number (17, GPIO17) nor a header pin (pin11)");
    }
    if (!isPin) {
        return GpioColumn(*number);
    }
    const PinColumn* column = ColumnByHeaderPin(*number);
    if (column == nullptr) {
        throw DriverError("header pin " + std::to_string(*number) +
                          " carries none of GPIO 2 to 27");
    }
    return *column;
}

}  // namespace

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is far too large, and substr cuts it to the rest of
        // the text. After a trailing comma `start` equals the size, which substr still allows: it
        // gives the last, empty piece.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

std::vector<const PinColumn*> ParseLineList(std::string_view list, std::string_view option) {
    std::vector<const PinColumn*> columns;
    // Blanks around an item are forgiven: "17, 18" is what people type.
    if (TrimBlanks(list).empty()) {
        // Splitting an empty list would give one empty item, which ParseItem refuses. An empty
        // item inside a list, as in "17,,18", is still an error.
        return columns;
    }
    for (const std::string_view item : SplitAtCommas(list)) {
        columns.push_back(&ParseItem(TrimBlanks(item), option));
    }
    return columns;
}

GpioLineList ParseGpioLineList(std::string_view list, std::string_view option) {
    GpioLineList lines;
    if (TrimBlanks(list).empty()) {
        return lines;
    }
    for (const std::string_view item : SplitAtCommas(list)) {
        // The ID lines have to be tried first, because ParseItem throws for GPIO 0 and 1.
        if (const IdLine* idLine = IdLineOfItem(TrimBlanks(item))) {
            lines.idLines.push_back(idLine);
        } else {
            lines.columns.push_back(&ParseItem(TrimBlanks(item), option));
        }
    }
    return lines;
}

const PinColumn& ColumnByLineName(std::string_view name, std::string_view parameter) {
    if (const PinColumn* known = ColumnByKnownLineName(name)) {
        return *known;
    }
    const std::string_view digits = name.starts_with("GPIO") ? name.substr(4) : "";
    const std::optional<int> number = WholeNumber(digits);
    // "GPIO02" stops here; without the test for a leading zero it would pass as GPIO 2. A lone "0"
    // gets through, so that "GPIO0" is refused by GpioColumn with the message about the range.
    if (!number || (digits.size() > 1 && digits.front() == '0')) {
        throw DriverError(std::string(parameter) + "=: " + Quoted(name) +
                          " is not a line name GPIO2 to GPIO27");
    }
    return GpioColumn(*number);
}

}  // namespace pimask::drivers
