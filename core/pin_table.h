// The 26 GPIO lines of the 40-pin header, GPIO 2 to GPIO 27, in the order
// the window shows them as columns (left to right).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pimask {

struct PinColumn {
    int columnIndex;                 // 0 (left) to 25 (right)
    int gpio;                        // always columnIndex + 2
    int headerPin;                   // pin number on the 40-pin header
    int bitPosition;                 // bit in the dir/exclude masks: gpio - 2
    std::string_view directionCell;  // object name of the cell in the dir row
    std::string_view exclusionCell;  // object name of the cell in the exclude row
};

// Where a column's entries sit in arrays of kColumnCount.
constexpr std::size_t Index(const PinColumn& column) {
    return static_cast<std::size_t>(column.columnIndex);
}

inline constexpr int kColumnCount = 26;
inline constexpr int kFirstGpio = 2;
inline constexpr int kLastGpio = 27;

// The direction cells are numbered left to right, the exclusion cells right
// to left, so the names are listed rather than computed.
// clang-format off
inline constexpr std::array<PinColumn, kColumnCount> PinTable{{
//   index gpio pin  bit  direction    exclusion
    { 0,   2,   3,   0,  "编辑框1",      "编辑框52"},
    { 1,   3,   5,   1,  "编辑框2",      "编辑框51"},
    { 2,   4,   7,   2,  "编辑框3",      "编辑框50"},
    { 3,   5,  29,   3,  "编辑框4",      "编辑框49"},
    { 4,   6,  31,   4,  "编辑框5",      "编辑框48"},
    { 5,   7,  26,   5,  "编辑框6",      "编辑框47"},
    { 6,   8,  24,   6,  "编辑框7",      "编辑框46"},
    { 7,   9,  21,   7,  "编辑框8",      "编辑框45"},
    { 8,  10,  19,   8,  "编辑框9",      "编辑框44"},
    { 9,  11,  23,   9,  "编辑框10",     "编辑框43"},
    {10,  12,  32,  10,  "编辑框11",     "编辑框42"},
    {11,  13,  33,  11,  "编辑框12",     "编辑框41"},
    {12,  14,   8,  12,  "编辑框13",     "编辑框40"},
    {13,  15,  10,  13,  "编辑框14",     "编辑框39"},
    {14,  16,  36,  14,  "编辑框15",     "编辑框38"},
    {15,  17,  11,  15,  "编辑框16",     "编辑框37"},
    {16,  18,  12,  16,  "编辑框17",     "编辑框36"},
    {17,  19,  35,  17,  "编辑框18",     "编辑框35"},
    {18,  20,  38,  18,  "编辑框19",     "编辑框34"},
    {19,  21,  40,  19,  "编辑框20",     "编辑框33"},
    {20,  22,  15,  20,  "编辑框21",     "编辑框32"},
    {21,  23,  16,  21,  "编辑框22",     "编辑框31"},
    {22,  24,  18,  22,  "编辑框23",     "编辑框30"},
    {23,  25,  22,  23,  "编辑框24",     "编辑框29"},
    {24,  26,  37,  24,  "编辑框25",     "编辑框28"},
    {25,  27,  13,  25,  "编辑框26",     "编辑框27"},
}};
// clang-format on

// Precondition: 0 <= columnIndex < kColumnCount.
const PinColumn& ColumnByIndex(int columnIndex);

// nullptr when gpio is outside 2..27.
const PinColumn* ColumnByGpio(int gpio);

// nullptr when no column's line sits on that header pin.
const PinColumn* ColumnByHeaderPin(int headerPin);

}  // namespace pimask
