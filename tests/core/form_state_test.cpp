/*
 * Checks FormState as plain storage: what it holds at the start, that it keeps text exactly as
 * given, and that an attached observer hears of each write in call order. The names in the
 * recorded lines are the ones the ui lookup gives for cells and boxes.
 */
#include "core/form_state.h"

#include <gtest/gtest.h>

#include "tests/core/recording_observer.h"
#include "ui/object_names.h"

namespace pimask {
namespace {

TEST(FormState, StartValues) {
    const FormState form;
    for (const PinColumn& column : PinTable) {
        // The extra parentheses keep the macro from splitting the braced Cell at its comma.
        EXPECT_EQ(form.CellAt(Section::Dir, column), (Cell{"0", CellColour::White}));
        EXPECT_EQ(form.CellAt(Section::Exclude, column), (Cell{"1", CellColour::White}));
    }
    EXPECT_EQ(form.Text(TextBox::DirBinary), "0");
    EXPECT_EQ(form.Text(TextBox::DirDecimal), "0");
    // The exclude cells start at "1" but their binary box at "0": boxes are not derived from the
    // cells until a command writes them.
    EXPECT_EQ(form.Text(TextBox::ExcludeBinary), "0");
    EXPECT_EQ(form.Text(TextBox::ExcludeDecimal), "0");
    EXPECT_EQ(form.Text(TextBox::Result), "");
}

TEST(FormState, KeepsAnyTextAsWrittenAndReportsEachWriteInOrder) {
    FormState form;
    testing::RecordingObserver observer;
    form.SetObserver(&observer);

    const PinColumn& gpio17 = *ColumnByGpio(17);
    form.SetCellText(Section::Dir, gpio17, "");
    form.SetCellText(Section::Exclude, gpio17, "12");
    form.SetCellColour(Section::Exclude, gpio17, CellColour::Yellow);
    form.SetText(TextBox::Result, "typed by hand");

    EXPECT_EQ(form.CellText(Section::Dir, gpio17), "");
    EXPECT_EQ(form.CellAt(Section::Exclude, gpio17), (Cell{"12", CellColour::Yellow}));
    EXPECT_EQ(form.Text(TextBox::Result), "typed by hand");
    // GPIO 17 has index 15, hence cell 16 in the Dir row and cell 52 - 15 = 37 in the Exclude row.
    // Writing empty text still produces an entry, ending in a blank.
    EXPECT_EQ(observer.writes, (std::vector<std::string>{
                                   "编辑框16 text ",
                                   "编辑框37 text 12",
                                   "编辑框37 colour Yellow",
                                   "编辑框53 text typed by hand",
                               }));

    // A null observer detaches the recorder, so the next write must leave the count at four.
    form.SetObserver(nullptr);
    form.SetText(TextBox::Result, "");
    EXPECT_EQ(observer.writes.size(), 4u);
}

TEST(FormState, BoxNames) {
    EXPECT_EQ(ui::BoxName(TextBox::DirBinary), "二进制编辑框");
    EXPECT_EQ(ui::BoxName(TextBox::DirDecimal), "十进制编辑框");
    EXPECT_EQ(ui::BoxName(TextBox::ExcludeBinary), "二进制编辑框1");
    EXPECT_EQ(ui::BoxName(TextBox::ExcludeDecimal), "十进制编辑框1");
    EXPECT_EQ(ui::BoxName(TextBox::Result), "编辑框53");
}

}  // namespace
}  // namespace pimask
