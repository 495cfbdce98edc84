// All 40 pins of the Raspberry Pi's header, as the board wires them: the
// supply and ground pins, the ID EEPROM's two lines and the 26 GPIO lines
// of core/pin_table.h, each with the I2C, UART or SPI role it can take.
#pragma once

#include <array>
#include <string_view>

#include "core/pin_table.h"

namespace pimask {

enum class HeaderPinKind { Supply3V3, Supply5V, Ground, IdEeprom, Gpio };

struct HeaderPin {
    int number;  // 1 to 40: odd pins in the row nearer the board's middle
    HeaderPinKind kind;
    std::string_view name;  // "3V3", "5V", "GND", "ID_SD", "GPIO17"
    std::string_view role;  // the bus role the line can take: "I2C1 SDA"; empty for none
    int gpio = -1;          // the BCM line number; -1 for supply and ground
};

inline constexpr int kHeaderPinCount = 40;

// clang-format off
inline constexpr std::array<HeaderPin, kHeaderPinCount> HeaderTable{{
    { 1, HeaderPinKind::Supply3V3, "3V3",    {}},
    { 2, HeaderPinKind::Supply5V,  "5V",     {}},
    { 3, HeaderPinKind::Gpio,      "GPIO2",  "I2C1 SDA",  2},
    { 4, HeaderPinKind::Supply5V,  "5V",     {}},
    { 5, HeaderPinKind::Gpio,      "GPIO3",  "I2C1 SCL",  3},
    { 6, HeaderPinKind::Ground,    "GND",    {}},
    { 7, HeaderPinKind::Gpio,      "GPIO4",  {},          4},
    { 8, HeaderPinKind::Gpio,      "GPIO14", "UART TXD",  14},
    { 9, HeaderPinKind::Ground,    "GND",    {}},
    {10, HeaderPinKind::Gpio,      "GPIO15", "UART RXD",  15},
    {11, HeaderPinKind::Gpio,      "GPIO17", "SPI1 CE1",  17},
    {12, HeaderPinKind::Gpio,      "GPIO18", "SPI1 CE0",  18},
    {13, HeaderPinKind::Gpio,      "GPIO27", {},          27},
    {14, HeaderPinKind::Ground,    "GND",    {}},
    {15, HeaderPinKind::Gpio,      "GPIO22", {},          22},
    {16, HeaderPinKind::Gpio,      "GPIO23", {},          23},
    {17, HeaderPinKind::Supply3V3, "3V3",    {}},
    {18, HeaderPinKind::Gpio,      "GPIO24", {},          24},
    {19, HeaderPinKind::Gpio,      "GPIO10", "SPI0 MOSI", 10},
    {20, HeaderPinKind::Ground,    "GND",    {}},
    {21, HeaderPinKind::Gpio,      "GPIO9",  "SPI0 MISO", 9},
    {22, HeaderPinKind::Gpio,      "GPIO25", {},          25},
    {23, HeaderPinKind::Gpio,      "GPIO11", "SPI0 SCLK", 11},
    {24, HeaderPinKind::Gpio,      "GPIO8",  "SPI0 CE0",  8},
    {25, HeaderPinKind::Ground,    "GND",    {}},
    {26, HeaderPinKind::Gpio,      "GPIO7",  "SPI0 CE1",  7},
    {27, HeaderPinKind::IdEeprom,  "ID_SD",  "ID EEPROM", 0},
    {28, HeaderPinKind::IdEeprom,  "ID_SC",  "ID EEPROM", 1},
    {29, HeaderPinKind::Gpio,      "GPIO5",  {},          5},
    {30, HeaderPinKind::Ground,    "GND",    {}},
    {31, HeaderPinKind::Gpio,      "GPIO6",  {},          6},
    {32, HeaderPinKind::Gpio,      "GPIO12", {},          12},
    {33, HeaderPinKind::Gpio,      "GPIO13", {},          13},
    {34, HeaderPinKind::Ground,    "GND",    {}},
    {35, HeaderPinKind::Gpio,      "GPIO19", "SPI1 MISO", 19},
    {36, HeaderPinKind::Gpio,      "GPIO16", "SPI1 CE2",  16},
    {37, HeaderPinKind::Gpio,      "GPIO26", {},          26},
    {38, HeaderPinKind::Gpio,      "GPIO20", "SPI1 MOSI", 20},
    {39, HeaderPinKind::Ground,    "GND",    {}},
    {40, HeaderPinKind::Gpio,      "GPIO21", "SPI1 SCLK", 21},
}};
// clang-format on

// Precondition: 1 <= number <= kHeaderPinCount.
const HeaderPin& HeaderPinByNumber(int number);

// The GPIO line of core/pin_table.h on that header pin, or nullptr (supply,
// ground, the ID EEPROM).
inline const PinColumn* ColumnOf(const HeaderPin& pin) {
    return pin.kind == HeaderPinKind::Gpio ? ColumnByGpio(pin.gpio) : nullptr;
}

}  // namespace pimask
