/*
 * Checks the commands that mark one GPIO's column and those that fill a whole row of the form.
 * Some tests attach a recording observer and compare the exact sequence of cell writes; the others
 * run commands and compare the cells left behind. Both views are needed, since a redundant or
 * reordered write can leave the same final cells. Each test starts from a fresh form, whose
 * exclusion cells hold "1" on White, and several expectations rest on that starting state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/commands.h"
#include "tests/core/recording_observer.h"

namespace pimask {
namespace {

using Writes = std::vector<std::string>;
// The lookup is dereferenced at once, so the GPIO named here must be in the pin table. Its
// direction cell is 编辑框16 and its exclusion cell 编辑框37: the exclusion row begins with GPIO 27 at
// 编辑框27 and runs downwards, so GPIO 17 sits ten boxes further on.
const PinColumn& kGpio17 = *ColumnByGpio(17);

// Each per-pin command makes exactly these writes, in this order.
TEST(PinCommands, WritesExactlyTheirCellsInOrder) {
    struct Case {
        const char* name;
        void (*command)(FormState&, const PinColumn&);
        Writes writes;
    };
    // MarkInput colours the exclusion cell before setting its text, while the other commands write
    // the text first. Comparing whole vectors pins that order down and also fails on an extra
    // write.
    const Case cases[] = {
        {"MarkOutput",
         MarkOutput,
         {"编辑框16 text 1", "编辑框16 colour Green", "编辑框37 text 0", "编辑框37 colour Green"}},
        {"MarkInput",
         MarkInput,
         {"编辑框16 text 0", "编辑框16 colour White", "编辑框37 colour White", "编辑框37 text 1"}},
        {"MarkUnused", MarkUnused, {"编辑框37 text 1", "编辑框37 colour White"}},
        {"MarkUsed", MarkUsed, {"编辑框37 text 0", "编辑框37 colour Yellow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormState form;
        testing::RecordingObserver observer;
        form.SetObserver(&observer);
        c.command(form, kGpio17);
        EXPECT_EQ(observer.writes, c.writes);
    }
}

// Sequences on one column, starting from a column whose texts the user has
// typed over: commands overwrite without reading.
TEST(PinCommands, SequencesOnOneColumn) {
    using Step = void (*)(FormState&, const PinColumn&);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The two cells expected once all the steps have run, text and colour together.
        Cell direction;
        Cell exclusion;
    };
    const Case cases[] = {
        {"output", {MarkOutput}, {"1", CellColour::Green}, {"0", CellColour::Green}},
        {"output twice",
         {MarkOutput, MarkOutput},
         {"1", CellColour::Green},
         {"0", CellColour::Green}},
        {"output, used",
         {MarkOutput, MarkUsed},
         {"1", CellColour::Green},
         {"0", CellColour::Yellow}},
        {"output, unused",
         {MarkOutput, MarkUnused},
         {"1", CellColour::Green},
         {"1", CellColour::White}},
        {"used, input", {MarkUsed, MarkInput}, {"0", CellColour::White}, {"1", CellColour::White}},
        {"input, used", {MarkInput, MarkUsed}, {"0", CellColour::White}, {"0", CellColour::Yellow}},
        {"used only", {MarkUsed}, {"x", CellColour::White}, {"0", CellColour::Yellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormState form;
        // Neither text is one a command writes, so a cell that a sequence leaves alone shows up.
        // In "used only" the direction cell still reads "x", because MarkUsed writes just the
        // exclusion cell, whose empty text becomes "0".
        form.SetCellText(Section::Dir, kGpio17, "x");
        form.SetCellText(Section::Exclude, kGpio17, "");
        for (Step step : c.steps) {
            step(form, kGpio17);
        }
        EXPECT_EQ(form.CellAt(Section::Dir, kGpio17), c.direction);
        EXPECT_EQ(form.CellAt(Section::Exclude, kGpio17), c.exclusion);
    }
}

// Every command on every column: nothing outside its own column (and, for
// MarkUsed/MarkUnused, its own row) changes, and no text box changes.
TEST(PinCommands, TouchNoOtherColumnAndNoTextBox) {
    using Step = void (*)(FormState&, const PinColumn&);
    for (Step step : {MarkOutput, MarkInput, MarkUsed, MarkUnused}) {
        for (const PinColumn& column : PinTable) {
            FormState form;
            form.SetText(TextBox::Result, "r");
            // Copied after the text box is set, so "r" must survive the step as well; a box left
            // at its starting text could not reveal a command that resets it.
            FormState before = form;
            step(form, column);
            for (const PinColumn& other : PinTable) {
                if (other.columnIndex == column.columnIndex) {
                    continue;
                }
                EXPECT_EQ(form.CellAt(Section::Dir, other), before.CellAt(Section::Dir, other));
                EXPECT_EQ(form.CellAt(Section::Exclude, other),
                          before.CellAt(Section::Exclude, other));
            }
            for (TextBox box : kTextBoxes) {
                EXPECT_EQ(form.Text(box), before.Text(box));
            }
        }
    }
    // MarkUnused brings back the whole starting form because an exclusion cell starts as "1" on
    // White, which is just what it writes.
    FormState form;
    MarkUsed(form, kGpio17);
    MarkUnused(form, kGpio17);
    EXPECT_EQ(form, FormState{});  // neither touches the direction cell
}

TEST(FillCommands, WriteTextsThenColoursInTheirRowOrder) {
    FormState form;
    testing::RecordingObserver observer;
    form.SetObserver(&observer);

    Fill(form, Section::Dir, FillValue::Zero);
    // 26 texts come first, at indexes 0 to 25, then 26 colours at 26 to 51. The size is asserted
    // rather than expected, as the indexing below would run past the end of a shorter list.
    ASSERT_EQ(observer.writes.size(), 52u);
    EXPECT_EQ(observer.writes[0], "编辑框1 text 0");
    EXPECT_EQ(observer.writes[25], "编辑框26 text 0");
    EXPECT_EQ(observer.writes[26], "编辑框1 colour White");
    EXPECT_EQ(observer.writes[51], "编辑框26 colour White");

    observer.writes.clear();
    Fill(form, Section::Dir, FillValue::One);
    ASSERT_EQ(observer.writes.size(), 26u);  // "1" writes no colour at all
    EXPECT_EQ(observer.writes[0], "编辑框1 text 1");

    observer.writes.clear();
    // Filling with One does write colours in this row, unlike in the direction row, so the count
    // is 52 again.
    Fill(form, Section::Exclude, FillValue::One);
    ASSERT_EQ(observer.writes.size(), 52u);
    EXPECT_EQ(observer.writes[0], "编辑框27 text 1");  // GPIO 27 first
    EXPECT_EQ(observer.writes[25], "编辑框52 text 1");
    EXPECT_EQ(observer.writes[26], "编辑框27 colour White");
    EXPECT_EQ(observer.writes[51], "编辑框52 colour White");
}

// Filling the direction row with One leaves colours as they were, so GPIO 17 stays Green among
// White cells; filling with Zero whitens it too. The exclusion cell keeps its "0" on Green through
// both fills, as each fill works on one row.
TEST(FillCommands, OutputThenFillDir) {
    FormState form;
    MarkOutput(form, kGpio17);
    Fill(form, Section::Dir, FillValue::One);
    for (const PinColumn& column : PinTable) {
        const CellColour expected = column.gpio == 17 ? CellColour::Green : CellColour::White;
        EXPECT_EQ(form.CellAt(Section::Dir, column), (Cell{"1", expected}));
    }
    Fill(form, Section::Dir, FillValue::Zero);
    for (const PinColumn& column : PinTable) {
        EXPECT_EQ(form.CellAt(Section::Dir, column), (Cell{"0", CellColour::White}));
    }
    EXPECT_EQ(form.CellAt(Section::Exclude, kGpio17), (Cell{"0", CellColour::Green}));
}

// GPIO 17 and GPIO 4 start with "0" on Green and on Yellow, so for them only the colour shows that
// the fill reached the cell.
TEST(FillCommands, FillExcludeWhitensEveryCellAndLeavesTheDirectionRow) {
    FormState form;
    MarkOutput(form, kGpio17);
    MarkUsed(form, *ColumnByGpio(4));
    Fill(form, Section::Exclude, FillValue::Zero);
    for (const PinColumn& column : PinTable) {
        EXPECT_EQ(form.CellAt(Section::Exclude, column), (Cell{"0", CellColour::White}));
    }
    EXPECT_EQ(form.CellAt(Section::Dir, kGpio17), (Cell{"1", CellColour::Green}));

    // A fresh form is needed, since the fill above has already overwritten the exclusion row of
    // the first one.
    FormState start;
    Fill(start, Section::Dir, FillValue::One);
    for (const PinColumn& column : PinTable) {
        EXPECT_EQ(start.CellAt(Section::Exclude, column), (Cell{"1", CellColour::White}));
    }
}

}  // namespace
}  // namespace pimask
