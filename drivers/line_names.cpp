/*
 * Supplies the kernels' names for the header's lines and judges whether hal_gpio can use them.
 * NameOf names one line as a Pi 4 or a Pi 5 kernel does, and the known tables, the lookup by name
 * and the Pi 4 warning rest on it. HeaderLineNames instead takes the names that the chips report
 * and needs NameOf only to recognise the right chip. Such names can be anything, which is why
 * CheckLineNames tests those of the lines in use.
 */
#include "drivers/line_names.h"

#include <algorithm>

#include "core/utf8.h"
#include "drivers/driver_error.h"

namespace pimask::drivers {

namespace {

struct Pi4Name {
    int gpio;
    std::string_view name;
};

// The lines a Pi 4 kernel names otherwise than GPIOn.
constexpr std::array kPi4Names{
    Pi4Name{2, "SDA1"},      Pi4Name{3, "SCL1"},      Pi4Name{4, "GPIO_GCLK"},
    Pi4Name{7, "SPI_CE1_N"}, Pi4Name{8, "SPI_CE0_N"}, Pi4Name{9, "SPI_MISO"},
    Pi4Name{10, "SPI_MOSI"}, Pi4Name{11, "SPI_SCLK"}, Pi4Name{14, "TXD1"},
    Pi4Name{15, "RXD1"},
};

// A line missing from kPi4Names has the same name on both kernels, so the Pi 4 case falls through
// to GPIOn.
std::string NameOf(Naming naming, const PinColumn& column) {
    if (naming == Naming::Pi4) {
        for (const Pi4Name& entry : kPi4Names) {
            if (entry.gpio == column.gpio) {
                return std::string(entry.name);
            }
        }
    }
    return LineName(column);
}

// What halcmd reads as the end of a word, a comment or a substitution, and
// what rtapi_app and hal_gpio read as the end of a name or a value.
constexpr std::string_view kCutting = ",=#$[]\"'\\";

// Returns the first problem found, worded to follow "holds" in LineNameProblem's message.
std::optional<std::string> CharacterProblem(std::string_view name) {
    for (const char byte : name) {
        // Where char is signed, a byte from 0x80 up would be negative and be taken for a control
        // byte. As unsigned it passes this loop and is reported as not ASCII below.
        const auto code = static_cast<unsigned char>(byte);
        if (code == ' ') {
            return std::string("a blank, where halcmd ends the word");
        }
        if (code < 0x20 || code == 0x7F) {
            return std::string("a control byte");
        }
        if (kCutting.find(byte) != std::string_view::npos) {
            return "'" + std::string(1, byte) + "', which halcmd or hal_gpio reads otherwise";
        }
    }
    const std::string other = NonAsciiCharacters(name);
    if (!other.empty()) {
        return NotAscii(other);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LineNameProblem(const LineNameTable& names, const PinColumn& column) {
    const std::string& name = names[column.columnIndex];
    const std::string line = "line " + std::to_string(column.gpio) + " of the GPIO chip";
    if (name.empty()) {
        return line + " has no name, and hal_gpio finds lines only by name";
    }
    if (std::optional<std::string> problem = CharacterProblem(name)) {
        return "the name '" + name + "' of " + line + " holds " + *problem;
    }
    // The search covers the whole table, so a name shared with a line that the plan leaves unused
    // is a problem too.
    const auto* const other =
        std::find_if(PinTable.begin(), PinTable.end(), [&](const PinColumn& c) {
            return c.columnIndex != column.columnIndex && names[c.columnIndex] == name;
        });
    if (other != PinTable.end()) {
        return "the name '" + name + "' of " + line + " is also the name of line " +
               std::to_string(other->gpio) + ", which hal_gpio may take instead";
    }
    return std::nullopt;
}

// Stops at the first line in use whose name cannot serve. Unused lines may have empty or odd
// names, since those are not written.
void CheckLineNames(const Plan& plan, const LineNameTable& names) {
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == Role::Unused) {
            continue;
        }
        if (std::optional<std::string> problem = LineNameProblem(names, column)) {
            throw DriverError("hal_gpio cannot be given " + DescribeLine(column) + ": " + *problem);
        }
    }
}

std::string LineName(const PinColumn& column) {
    return "GPIO" + std::to_string(column.gpio);
}

std::string DescribeLine(const PinColumn& column) {
    return LineName(column) + " (pin " + std::to_string(column.headerPin) + ")";
}

std::optional<Naming> NamingByName(std::string_view name) {
    if (name == "pi5") {
        return Naming::Pi5;
    }
    if (name == "pi4") {
        return Naming::Pi4;
    }
    return std::nullopt;
}

LineNameTable KnownLineNames(Naming naming) {
    LineNameTable names;
    for (const PinColumn& column : PinTable) {
        names[column.columnIndex] = NameOf(naming, column);
    }
    return names;
}

// Takes either kernel's name whatever the machine: "GPIO2" and "SDA1" both give the column of GPIO
// 2.
const PinColumn* ColumnByKnownLineName(std::string_view name) {
    for (const PinColumn& column : PinTable) {
        if (NameOf(Naming::Pi5, column) == name || NameOf(Naming::Pi4, column) == name) {
            return &column;
        }
    }
    return nullptr;
}

// "GPIO14" gives a warning, as a Pi 4 calls that line TXD1. "GPIO17" is the same on both, "TXD1"
// is already the Pi 4's name, and a name of neither kernel cannot be judged, so these give
// nothing.
std::optional<std::string> Pi4NameWarning(std::string_view name) {
    const PinColumn* column = ColumnByKnownLineName(name);
    if (column == nullptr) {
        return std::nullopt;
    }
    const std::string pi4 = NameOf(Naming::Pi4, *column);
    if (pi4 == name) {
        return std::nullopt;
    }
    return std::string(name) + " is named " + pi4 + " on a Pi 4, where hal_gpio cannot find " +
           std::string(name) + " (use --names pi4 for a Pi 4)";
}

// Picks the chip whose lines, taken at the offsets of the header's GPIO numbers, bear the most
// names that either kernel would give them. Not every name has to match, so a chip with a few
// renamed lines is still recognised.
std::optional<LineNameTable> HeaderLineNames(const std::vector<std::vector<std::string>>& chips) {
    const std::vector<std::string>* best = nullptr;
    int bestScore = 0;
    for (const std::vector<std::string>& chip : chips) {
        // The names are indexed by GPIO number below, so a chip without a line kLastGpio would be
        // read past its end.
        if (chip.size() <= static_cast<std::size_t>(kLastGpio)) {
            continue;
        }
        int score = 0;
        for (const PinColumn& column : PinTable) {
            const std::string& name = chip[static_cast<std::size_t>(column.gpio)];
            if (name == NameOf(Naming::Pi5, column) || name == NameOf(Naming::Pi4, column)) {
                ++score;
            }
        }
        // Being strictly greater, a tie keeps the earlier chip, and a chip with no known name is
        // never chosen.
        if (score > bestScore) {
            best = &chip;
            bestScore = score;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    LineNameTable names;
    for (const PinColumn& column : PinTable) {
        // The chip's own names are copied, including those that matched neither kernel, because
        // hal_gpio has to find the lines by them.
        names[column.columnIndex] = (*best)[static_cast<std::size_t>(column.gpio)];
    }
    return names;
}

// A given naming is taken at its word and no chip is read. Otherwise the result is empty when no
// chip looks like the header's.
std::optional<LineNameTable> MachineNames(std::optional<Naming> naming) {
    if (naming) {
        return KnownLineNames(*naming);
    }
    return HeaderLineNames(ReadGpioChipLineNames());
}

LineNameTable MachineNamesOrPi5() {
    return MachineNames(std::nullopt).value_or(KnownLineNames(Naming::Pi5));
}

}  // namespace pimask::drivers
