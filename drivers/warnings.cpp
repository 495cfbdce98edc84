#include "drivers/warnings.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/header_table.h"
#include "drivers/hex_text.h"
#include "drivers/line_names.h"

namespace pimask::drivers {

namespace {

// Starts with a comma, as the next two do, because WarnRiskyLines joins it straight to the
// function: "I2C1 SDA, with a fixed pull-up resistor on the board".
constexpr std::string_view kI2c = ", with a fixed pull-up resistor on the board";
constexpr std::string_view kSpi = ", which SPI-attached interface cards need";
constexpr std::string_view kConsole = ", the serial console when it is enabled";

// The lines whose bus role (core/header_table.h) makes them risky as plain
// GPIO, and why.
struct RiskyLineText {
    int gpio;
    std::string_view consequence;
};

constexpr std::array kRiskyLines{
    RiskyLineText{2, kI2c},       // header pin 3, I2C1 SDA
    RiskyLineText{3, kI2c},       // header pin 5, I2C1 SCL
    RiskyLineText{7, kSpi},       // header pin 26, SPI0 CE1
    RiskyLineText{8, kSpi},       // header pin 24, SPI0 CE0
    RiskyLineText{9, kSpi},       // header pin 21, SPI0 MISO
    RiskyLineText{10, kSpi},      // header pin 19, SPI0 MOSI
    RiskyLineText{11, kSpi},      // header pin 23, SPI0 SCLK
    RiskyLineText{14, kConsole},  // header pin 8, UART TXD
    RiskyLineText{15, kConsole},  // header pin 10, UART RXD
};

struct MissingDefault {
    Driver driver;
    std::string_view parameter;
    std::string_view effect;
};

constexpr std::array kMissingDefaults{
    MissingDefault{Driver::PiGpio, "dir",
                   "hal_pi_gpio takes dir=-1: every line it uses is an output"},
    MissingDefault{Driver::PiGpio, "exclude", "hal_pi_gpio takes exclude=0: it uses all 26 lines"},
};

// Bits 26 to 31 would be GPIO 28 to 33, which the header does not carry.
constexpr std::uint32_t kAboveHeader = ~((std::uint32_t{1} << kColumnCount) - 1);

// The digits of a reading without sign and white space: "0100" of " -0100".
std::string_view DigitsOf(std::string_view text, const StrtoulReading& reading) {
    // Drops what the number reader left over: "0100abc" gives "0100".
    const std::string_view read = text.substr(0, reading.used);
    const std::size_t first = read.find_first_not_of(" \t\n\v\f\r+-");
    return first == std::string_view::npos ? std::string_view{} : read.substr(first);
}

}  // namespace

void WarnRiskyLines(const Plan& plan, Warnings& warnings) {
    for (const RiskyLineText& risky : kRiskyLines) {
        const PinColumn& column = *ColumnByGpio(risky.gpio);
        const Role role = RoleOf(plan, column);
        if (role == Role::Unused) {
            continue;
        }
        warnings.push_back(DescribeLine(column) + " is used as an " + std::string(RoleName(role)) +
                           ", but it is " + std::string(HeaderPinByNumber(column.headerPin).role) +
                           std::string(risky.consequence));
    }
}

void WarnMissingParameter(Driver driver, std::string_view parameter, Warnings& warnings) {
    // Whether the parameter is missing is for the caller to find out; a pair without a row, such
    // as one with hal_gpio, adds nothing.
    for (const MissingDefault& entry : kMissingDefaults) {
        if (entry.driver == driver && entry.parameter == parameter) {
            warnings.push_back("no " + std::string(parameter) + "= given, so " +
                               std::string(entry.effect));
        }
    }
}

void WarnAboutMask(std::string_view parameter, std::string_view text, const StrtoulReading& reading,
                   const TargetMachine& machine, Warnings& warnings) {
    const std::string given = std::string(parameter) + "=" + std::string(text);
    const std::uint32_t value = ValueOn(machine, reading);
    if (text.empty()) {
        warnings.push_back(given + " is empty: hal_pi_gpio reads it as 0");
        return;
    }
    // A lone "0" is the same in octal and decimal and gets no warning; "0100" is reported as 64
    // (0x40).
    if (reading.base == NumberBase::Octal && DigitsOf(text, reading).size() > 1) {
        warnings.push_back(given + " has a leading 0: hal_pi_gpio reads it as octal, " +
                           std::to_string(value) + " (" + HexText(value) + ")");
    }
    if (!reading.fitsIn32Bits) {
        warnings.push_back(given + " does not fit in 32 bits: a 64-bit system (arm64) reads " +
                           HexText(reading.Value64BitSystem()) + ", a 32-bit one (armhf) " +
                           HexText(reading.Value32BitSystem()) + "; the table shows " +
                           ReadingName(machine));
    }
    // All ones ("-1") is the usual way to say "every line" and is left alone.
    if ((value & kAboveHeader) != 0 && value != UINT32_MAX) {
        // With 26 columns the upper bits are 0xFC000000, so 0x4000001 is reported as 0x4000000. A
        // number that saturated to all ones does not get here, but has had the width warning
        // above.
        warnings.push_back(given + " sets bits 26 to 31 (" + HexText(value & kAboveHeader) +
                           "), which hal_pi_gpio ignores");
    }
}

}  // namespace pimask::drivers
