/*
 * Verifies the fixed table that links GPIO number, header pin, bit position and the two cell names
 * of each column. The lookups by GPIO and by header pin must lead back to the same table row, and
 * numbers without a column must give a null pointer.
 */
#include "core/pin_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/object_names.h"

namespace pimask {
namespace {

TEST(PinTable, ColumnsRunFromGpio2ToGpio27WithMatchingBits) {
    for (int index = 0; index < kColumnCount; ++index) {
        const PinColumn& column = ColumnByIndex(index);
        EXPECT_EQ(column.columnIndex, index);
        EXPECT_EQ(column.gpio, index + 2);
        EXPECT_EQ(column.bitPosition, column.gpio - 2);
        // Addresses are compared, so a lookup has to return the table's own row and not an equal
        // copy.
        EXPECT_EQ(ColumnByGpio(column.gpio), &column);
        EXPECT_EQ(ColumnByHeaderPin(column.headerPin), &column);
    }
}

TEST(PinTable, HeaderPinsAndCellNamesAreDistinct) {
    // A set drops duplicates, so full sizes of 26 pins and 2 * 26 = 52 cells prove that no value
    // occurs twice.
    std::set<int> pins;
    std::set<std::string_view> cells;
    for (const PinColumn& column : PinTable) {
        pins.insert(column.headerPin);
        cells.insert(ui::CellName(Section::Dir, column));
        cells.insert(ui::CellName(Section::Exclude, column));
    }
    EXPECT_EQ(pins.size(), 26u);
    EXPECT_EQ(cells.size(), 52u);
}

// Exclude cells are numbered right to left: no formula serves both rows,
// so pin the ends and the middle of each.
TEST(PinTable, KnownColumns) {
    struct Case {
        int gpio, headerPin, bit;
        const char* dirCell;
        const char* excludeCell;
    };
    const Case cases[] = {
        {2, 3, 0, "编辑框1", "编辑框52"},     {17, 11, 15, "编辑框16", "编辑框37"},
        {27, 13, 25, "编辑框26", "编辑框27"}, {14, 8, 12, "编辑框13", "编辑框40"},
        {21, 40, 19, "编辑框20", "编辑框33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gpio);
        const PinColumn* column = ColumnByGpio(c.gpio);
        // Stops before the null pointer would be dereferenced below.
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->headerPin, c.headerPin);
        EXPECT_EQ(column->bitPosition, c.bit);
        EXPECT_EQ(ui::CellName(Section::Dir, *column), c.dirCell);
        EXPECT_EQ(ui::CellName(Section::Exclude, *column), c.excludeCell);
    }
    // Index 15, which is GPIO 17, gives cell 15 + 1 = 16 in the Dir row and 52 - 15 = 37 in the
    // Exclude row.
    for (int index = 0; index < kColumnCount; ++index) {
        EXPECT_EQ(ui::CellName(Section::Dir, PinTable[index]),
                  "编辑框" + std::to_string(index + 1));
        EXPECT_EQ(ui::CellName(Section::Exclude, PinTable[index]),
                  "编辑框" + std::to_string(52 - index));
    }
}

TEST(PinTable, LookupsOutsideTheHeaderGiveNothing) {
    // 1 and 28 lie just outside the range at either end. 40 is a valid header pin, that of GPIO
    // 21, but not a GPIO here, so mixing up the two numberings would show.
    for (int gpio : {-1, 0, 1, 28, 40}) {
        EXPECT_EQ(ColumnByGpio(gpio), nullptr) << gpio;
    }
    // 1 is 3.3 V, 6 is ground, 27 and 28 are the ID EEPROM lines (GPIO 0 and 1).
    for (int pin : {0, 1, 2, 4, 6, 9, 27, 28, 41}) {
        EXPECT_EQ(ColumnByHeaderPin(pin), nullptr) << pin;
    }
}

}  // namespace
}  // namespace pimask
