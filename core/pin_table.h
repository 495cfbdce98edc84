// The 26 GPIO lines of the 40-pin header, GPIO 2 to GPIO 27, in the order
// the window shows them as columns (left to right).
#pragma once

#include <array>
#include <cstddef>

namespace pimask {

struct PinColumn {
    int columnIndex;  // 0 (left) to 25 (right)
    int gpio;         // always columnIndex + 2
    int headerPin;    // pin number on the 40-pin header
    int bitPosition;  // bit in the dir/exclude masks: gpio - 2
};

// Where a column's entries sit in arrays of kColumnCount.
constexpr std::size_t Index(const PinColumn& column) {
    return static_cast<std::size_t>(column.columnIndex);
}

inline constexpr int kColumnCount = 26;
inline constexpr int kFirstGpio = 2;
inline constexpr int kLastGpio = 27;

// clang-format off
inline constexpr std::array<PinColumn, kColumnCount> PinTable{{
//   index gpio pin  bit
    { 0,   2,   3,   0},
    { 1,   3,   5,   1},
    { 2,   4,   7,   2},
    { 3,   5,  29,   3},
    { 4,   6,  31,   4},
    { 5,   7,  26,   5},
    { 6,   8,  24,   6},
    { 7,   9,  21,   7},
    { 8,  10,  19,   8},
    { 9,  11,  23,   9},
    {10,  12,  32,  10},
    {11,  13,  33,  11},
    {12,  14,   8,  12},
    {13,  15,  10,  13},
    {14,  16,  36,  14},
    {15,  17,  11,  15},
    {16,  18,  12,  16},
    {17,  19,  35,  17},
    {18,  20,  38,  18},
    {19,  21,  40,  19},
    {20,  22,  15,  20},
    {21,  23,  16,  21},
    {22,  24,  18,  22},
    {23,  25,  22,  23},
    {24,  26,  37,  24},
    {25,  27,  13,  25},
}};
// clang-format on

// Precondition: 0 <= columnIndex < kColumnCount.
const PinColumn& ColumnByIndex(int columnIndex);

// nullptr when gpio is outside 2..27.
const PinColumn* ColumnByGpio(int gpio);

// nullptr when no column's line sits on that header pin.
const PinColumn* ColumnByHeaderPin(int headerPin);

}  // namespace pimask
