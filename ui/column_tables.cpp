/*
 * Holds the layout, names and commands of the two pin sections and expands them into control rows.
 * DirColumns and ExcludeColumns each give one table: the y of every row of controls, the texts and
 * commands its buttons share, and the names that differ by column. ColumnControls pairs such a
 * table with PinTable, which supplies the numbers to show and the column index that positions, tab
 * ranks and commands are worked out from. The button bindings read the same two tables.
 */
#include "ui/column_tables.h"

#include <string>
#include "ui/object_names.h"

namespace pimask::ui {

namespace {

constexpr FontSpec kNumberFont = Bold(19);
// In the 40 pixel column pitch a 32 pixel button leaves a gap of 8 and a 24 pixel cell a gap of
// 16.
constexpr int kLabelSize = 24;
constexpr int kButtonSize = 32;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 20;

}  // namespace

// The rows of columns must stay in column order, because they are looked up by index. A row left
// out would still compile: those behind it would move up one column, and the last would have empty
// names and labelX 0. The x values are listed because their step is not constant: columns 0 to 7
// stand at 96 + 40 * index, later ones at 88 + 40 * index, so 376 is followed by 408.
const SectionColumns& DirColumns() {
    static const SectionColumns section{
        .section = Section::Dir,
        .focusGroup = FocusGroup::DirSection,
        .gpioLabelY = 80,
        .pinLabelY = 104,
        .upperButtonY = 136,
        .cellY = 176,
        .lowerButtonY = 200,
        .firstButtonX = 88,
        .upperText = "输出",
        .lowerText = "输入",
        .upperCommand = CommandKind::MarkOutput,
        .lowerCommand = CommandKind::MarkInput,
        .columns = {{
            {96, "标签6", "标签89", "按钮1", "按钮27"},
            {136, "标签7", "标签88", "按钮2", "按钮28"},
            {176, "标签8", "标签87", "按钮3", "按钮29"},
            {216, "标签9", "标签86", "按钮4", "按钮30"},
            {256, "标签10", "标签85", "按钮5", "按钮31"},
            {296, "标签11", "标签84", "按钮6", "按钮32"},
            {336, "标签12", "标签83", "按钮7", "按钮33"},
            {376, "标签13", "标签82", "按钮8", "按钮34"},
            {408, "标签14", "标签81", "按钮9", "按钮35"},
            {448, "标签15", "标签80", "按钮10", "按钮36"},
            {488, "标签16", "标签79", "按钮11", "按钮37"},
            {528, "标签17", "标签78", "按钮12", "按钮38"},
            {568, "标签18", "标签77", "按钮13", "按钮39"},
            {608, "标签19", "标签76", "按钮14", "按钮40"},
            {648, "标签20", "标签75", "按钮15", "按钮41"},
            {688, "标签21", "标签74", "按钮16", "按钮42"},
            {728, "标签22", "标签73", "按钮17", "按钮43"},
            {768, "标签23", "标签72", "按钮18", "按钮44"},
            {808, "标签25", "标签70", "按钮19", "按钮45"},
            {848, "标签26", "标签69", "按钮20", "按钮46"},
            {888, "标签27", "标签68", "按钮21", "按钮47"},
            {928, "标签28", "标签67", "按钮22", "按钮48"},
            {968, "标签29", "标签66", "按钮23", "按钮49"},
            {1008, "标签30", "标签39", "按钮24", "按钮50"},
            {1048, "标签31", "标签38", "按钮25", "按钮51"},
            {1088, "标签24", "标签71", "按钮26", "按钮52"},
        }},
    };
    return section;
}

// The exclude section's buttons stand 8 pixels left of their cells, and its
// button names do not run in column order.
const SectionColumns& ExcludeColumns() {
    // Label x values are 8 less than the dir section's in every column. Buttons span x 80 to 112
    // in column 0 and cells 88 to 112, so their right edges line up.
    static const SectionColumns section{
        .section = Section::Exclude,
        .focusGroup = FocusGroup::ExcludeSection,
        .gpioLabelY = 336,
        .pinLabelY = 360,
        .upperButtonY = 392,
        .cellY = 432,
        .lowerButtonY = 464,
        .firstButtonX = 80,
        .upperText = "不用",
        .lowerText = "使用",
        .upperCommand = CommandKind::MarkUnused,
        .lowerCommand = CommandKind::MarkUsed,
        .columns = {{
            {88, "标签141", "标签115", "按钮55", "按钮79"},
            {128, "标签140", "标签114", "按钮56", "按钮82"},
            {168, "标签139", "标签113", "按钮57", "按钮84"},
            {208, "标签138", "标签112", "按钮58", "按钮83"},
            {248, "标签137", "标签111", "按钮62", "按钮88"},
            {288, "标签136", "标签110", "按钮61", "按钮87"},
            {328, "标签135", "标签109", "按钮60", "按钮86"},
            {368, "标签134", "标签108", "按钮59", "按钮85"},
            {400, "标签133", "标签107", "按钮70", "按钮96"},
            {440, "标签132", "标签106", "按钮69", "按钮95"},
            {480, "标签131", "标签105", "按钮68", "按钮94"},
            {520, "标签130", "标签104", "按钮67", "按钮93"},
            {560, "标签129", "标签103", "按钮66", "按钮92"},
            {600, "标签128", "标签102", "按钮65", "按钮91"},
            {640, "标签127", "标签101", "按钮64", "按钮90"},
            {680, "标签126", "标签100", "按钮63", "按钮89"},
            {720, "标签125", "标签99", "按钮78", "按钮108"},
            {760, "标签124", "标签98", "按钮77", "按钮107"},
            {800, "标签122", "标签96", "按钮76", "按钮106"},
            {840, "标签121", "标签95", "按钮75", "按钮105"},
            {880, "标签120", "标签94", "按钮74", "按钮104"},
            {920, "标签119", "标签93", "按钮73", "按钮103"},
            {960, "标签118", "标签92", "按钮72", "按钮102"},
            {1000, "标签117", "标签91", "按钮71", "按钮101"},
            {1040, "标签116", "标签90", "按钮81", "按钮100"},
            {1080, "标签123", "标签97", "按钮80", "按钮99"},
        }},
    };
    return section;
}

// Emits each column from top to bottom before moving to the next. In the dir section column 0 has
// its labels at y 80 and 104, the upper button at 136, the cell at 176 and the lower button at
// 200.
std::vector<ControlRow> ColumnControls(const SectionColumns& section) {
    std::vector<ControlRow> controls;
    for (const PinColumn& pin : PinTable) {
        const ColumnNames& names = section.columns[Index(pin)];
        // Column 3 puts dir buttons at 88 + 120 = 208 and exclude buttons at 200, while the cells
        // of both sections stand at 208.
        const int buttonX = section.firstButtonX + kColumnPitch * pin.columnIndex;
        const int cellX = kFirstCellX + kColumnPitch * pin.columnIndex;
        // Three ranks per column, one for each control that takes focus: column 0 has 4 to 6,
        // column 3 has 13 to 15. A fourth stop in a column would need a wider step here, or it
        // would share a rank with the next column.
        const int rank = kFirstColumnRank + 3 * pin.columnIndex;
        const auto stop = [&section, rank](int step) {
            return FocusStop{section.focusGroup, rank + step};
        };

        const auto numberLabel = [&names](std::string_view name, int y, int number) {
            return ControlRow{name,       ControlKind::Label, names.labelX,           y,
                              kLabelSize, kLabelSize,         std::to_string(number), kNumberFont};
        };

        const ControlRow gpioLabel = numberLabel(names.gpioLabel, section.gpioLabelY, pin.gpio);
        const ControlRow pinLabel = numberLabel(names.pinLabel, section.pinLabelY, pin.headerPin);
        const ControlRow upper =
            Button(names.upperButton, buttonX, section.upperButtonY, kButtonSize, kButtonSize,
                   std::string(section.upperText), {},
                   Command{section.upperCommand, pin.columnIndex}, stop(0));
        ControlRow cell{CellName(section.section, pin),
                        ControlKind::EditBox,
                        cellX,
                        section.cellY,
                        kCellWidth,
                        kCellHeight,
                        {}};
        // Keeps the address of the table's own entry, which is why the loop takes pin by
        // reference; the address of a copy would dangle after this pass.
        cell.shows = FormText{section.section, &pin};
        cell.focus = stop(1);
        const ControlRow lower =
            Button(names.lowerButton, buttonX, section.lowerButtonY, kButtonSize, kButtonSize,
                   std::string(section.lowerText), {},
                   Command{section.lowerCommand, pin.columnIndex}, stop(2));

        controls.insert(controls.end(), {gpioLabel, pinLabel, upper, cell, lower});
    }
    return controls;
}

}  // namespace pimask::ui
