#include "ui/control_table.h"

#include <algorithm>
#include <utility>

#include "assets/embedded_assets.h"
#include "ui/column_tables.h"
#include "ui/link_settings.h"
#include "ui/object_names.h"

namespace pimask::ui {

namespace {

using K = ControlKind;
using C = CommandKind;
using G = FocusGroup;

// Red 0, green 0x88 (136), blue 0xFF (255).
constexpr std::uint32_t kTitleColour = 0x0088FF;
// Red 0x90 (144), green 0, blue 0xFF (255).
constexpr std::uint32_t kNoteColour = 0x9000FF;

// One of the five text boxes, named as the core names it.
ControlRow Box(TextBox box, int x, int y, int width, int height, std::string_view parent,
               unsigned options, FocusStop focus, FontSpec font = {},
               std::uint32_t colour = kBlack) {
    // The row keeps a view of its name, not a copy, so the characters BoxName refers to must live
    // as long as the row does. The caption stays empty because the text comes from the form
    // through `shows`.
    ControlRow row{BoxName(box), K::EditBox, x, y, width, height, {}, font, colour};
    // With a parent, x and y count from that group box: the dir binary box at 6, 15 inside a group
    // box at 346, 235 lands at 352, 250 in the window. An empty parent, as the result box has,
    // makes them window coordinates.
    row.parent = parent;
    row.options = options;
    // `column` stays null, which marks this as a text box and not a pin cell. `section` keeps its
    // default, Dir, even for the exclude boxes, as `box` alone tells which text is meant.
    row.shows = FormText{.box = box};
    row.focus = focus;
    return row;
}

// The controls that are not part of a section's 26 columns.
std::vector<ControlRow> FixedControls() {
    // One control per line, like the layout tables they come from. Buttons
    // carry their command and edit boxes their text; the Tab order is given
    // as a group and a rank within it.
    // clang-format off
    return {
        // Title band.
        {"标签1", K::Label, 296, 16, 528, 32, "LinuxCNC在树莓派上运行GPIO脚二进制转十进制计算", Bold(21), kTitleColour},
        {"标签32", K::Label, 8, 48, 96, 24, "dir计算：", BoldItalic(20), kRed},
        // Reading what the user has, in the free space right of the title;
        // what was read, or why nothing was, shows on the line below.
        ActionButton("按钮114", 904, 12, 104, 28, "打开  Open…", WindowAction::OpenFile, {G::Reading, 0}),
        ActionButton("按钮115", 1016, 12, 104, 28, "读剪贴板  Paste", WindowAction::ReadClipboard, {G::Reading, 1}),
        // The wiring sheet of the cells, left of the title.
        ActionButton("按钮116", 184, 12, 104, 28, "接线图  Wiring", WindowAction::ShowWiring, {G::Reading, 2}),
        // A parallel-port configuration read, written as a new folder for the Pi.
        ActionButton("按钮117", 72, 12, 104, 28, "移植  Port…", WindowAction::WritePort, {G::Reading, 3}),
        {"标签143", K::Label, 112, 52, 1008, 24, {}, Bold(12)},

        // Dir section, beside and under the columns.
        {"标签2", K::Label, 16, 80, 64, 24, "GPIO脚:", Bold(16)},
        {"标签3", K::Label, 32, 104, 48, 24, "PI脚:", Bold(16)},
        {"标签4", K::Label, 24, 136, 48, 24, "输出为1", Bold(12)},
        {"标签42", K::Label, 0, 160, 88, 16, "1 means out", Regular(16)},
        {"标签5", K::Label, 24, 192, 48, 24, "输入为0", Bold(12)},
        {"标签43", K::Label, 0, 216, 80, 16, "0 means in", Regular(16)},
        {"标签48", K::Label, 88, 240, 208, 32, "输出为1  Output is 1", Bold(16), kNoteColour},
        {"分组框2", K::GroupBox, 346, 235, 206, 45, {}},
        Box(TextBox::DirBinary, 6, 15, 192, 22, "分组框2", kCentred | kThinBorder, {G::DirSection, 1}),
        Button("按钮53", 560, 248, 72, 32, "二进制", Bold(12), {C::BuildBinary, 0, Section::Dir}, {G::DirSection, 3}),
        {"分组框1", K::GroupBox, 698, 235, 206, 45, {}},
        Box(TextBox::DirDecimal, 6, 15, 192, 22, "分组框1", kCentred | kThinBorder | kIntegerTyping, {G::DirSection, 0}),
        Button("二到十按钮", 911, 248, 72, 32, "十进制", Bold(12), {C::BuildDecimal, 0, Section::Dir}, {G::DirSection, 2}),
        Button("按钮110", 1048, 248, 32, 32, "1", {}, {C::Fill, 0, Section::Dir, FillValue::One}, {G::SetAll, 0}),
        Button("按钮111", 1088, 248, 32, 32, "0", {}, {C::Fill, 0, Section::Dir, FillValue::Zero}, {G::SetAll, 1}),

        {"外形框1", K::SeparatorBar, 0, 288, 1128, 8, {}},

        // Exclude section: its own places, not a shifted copy of the dir section.
        {"标签33", K::Label, 8, 304, 136, 24, "exclude计算：", BoldItalic(20), kRed},
        {"标签34", K::Label, 8, 336, 64, 24, "GPIO脚：", Bold(16)},
        {"标签35", K::Label, 24, 360, 48, 24, "PI脚：", Bold(16)},
        {"标签36", K::Label, 8, 400, 64, 16, "不使用为1", Bold(12)},
        {"标签44", K::Label, 0, 416, 80, 24, "1 means dont use", Regular(10)},
        {"标签37", K::Label, 16, 464, 48, 24, "使用为0", Bold(12)},
        {"标签45", K::Label, 0, 488, 88, 16, "0 means use", Regular(16)},
        {"标签49", K::Label, 96, 512, 184, 32, "使用为0   Use is 0", Bold(16), kNoteColour},
        {"分组框3", K::GroupBox, 344, 504, 208, 48, {}},
        Box(TextBox::ExcludeBinary, 6, 15, 192, 22, "分组框3", kCentred | kThinBorder, {G::ExcludeSection, 1}),
        Button("按钮54", 558, 517, 72, 32, "二进制", Bold(12), {C::BuildBinary, 0, Section::Exclude}, {G::ExcludeSection, 3}),
        {"分组框4", K::GroupBox, 688, 504, 206, 48, {}},
        Box(TextBox::ExcludeDecimal, 6, 16, 192, 22, "分组框4", kCentred | kThinBorder | kIntegerTyping, {G::ExcludeSection, 0}),
        Button("二到十按钮1", 909, 512, 72, 32, "十进制", Bold(12), {C::BuildDecimal, 0, Section::Exclude}, {G::ExcludeSection, 2}),
        Button("按钮112", 1048, 512, 32, 32, "1", {}, {C::Fill, 0, Section::Exclude, FillValue::One}, {G::SetAll, 2}),
        Button("按钮113", 1088, 512, 32, 32, "0", {}, {C::Fill, 0, Section::Exclude, FillValue::Zero}, {G::SetAll, 3}),

        {"外形框3", K::SeparatorBar, 8, 560, 1112, 8, {}},

        // Result row.
        {"标签40", K::Label, 408, 568, 312, 24, "把loadrt hal_parport cfg=\"0 out\"替换为：", Bold(14)},
        Button("按钮98", 264, 592, 56, 40, "结果", Bold(16), {C::BuildResult}, {G::ResultRow, 2}),
        Box(TextBox::Result, 328, 592, 512, 40, {}, kNoOption, {G::ResultRow, 4}, Bold(16), kRed),
        Button("按钮109", 848, 592, 56, 40, "复制", Bold(16), {C::CopyResult}, {G::ResultRow, 3}),
        {"标签46", K::Label, 264, 632, 56, 16, "result", Regular(16)},
        {"标签47", K::Label, 856, 632, 48, 16, "copy", Regular(16)},
        // The driver whose line "结果" writes, in the free space right of "复制".
        {"标签142", K::Label, 912, 568, 136, 16, "驱动  Driver", Bold(12)},
        DriverOption("单选框1", 912, 584, 136, 16, drivers::Driver::PiGpio, {G::ResultRow, 0}),
        DriverOption("单选框2", 912, 600, 136, 16, drivers::Driver::Gpio, {G::ResultRow, 1}),

        // Footer.
        {"图片框2", K::PictureBox, 8, 584, 64, 64, {}, {}, kBlack, {}, kNoOption, assets::kLinuxCncPicture},
        {"超级链接框1", K::LinkLabel, 88, 576, 136, 32, kSiteCaption, Bold(16), kBlue, {}, kNoOption, kSiteUrl},
        {"超级链接框2", K::LinkLabel, 112, 616, 88, 24, kShopCaption, Bold(16), kRed, {}, kNoOption, kShopUrl},
        {"标签41", K::Label, 960, 616, 64, 24, "2023.11.20"},
        {"图片框1", K::PictureBox, 1056, 576, 56, 72, {}, {}, kBlack, {}, kTakesLeftPress, assets::kRaspberryPiPicture},
    };
    // clang-format on
}

// The order of the rows is the order of creation, so a row naming a group box as its parent has to
// come after that group box. Appending the columns at the end leaves the order within the fixed
// rows as written.
std::vector<ControlRow> BuildControlTable() {
    std::vector<ControlRow> table = FixedControls();
    // Walks pointers to the two column sets, so neither is copied into the list. Dir comes before
    // exclude, and rows of equal Tab group and rank later keep that order.
    for (const SectionColumns* section : {&DirColumns(), &ExcludeColumns()}) {
        // This vector ends with each turn of the loop and the table keeps copies of its rows.
        // Captions are copied with them, but name, parent and target are views, so they must point
        // at storage that outlives the vector.
        std::vector<ControlRow> columns = ColumnControls(*section);
        table.insert(table.end(), columns.begin(), columns.end());
    }
    return table;
}

}  // namespace

// The table is built once, on the first call, and is const from then on. Pointers and references
// to its rows therefore stay valid until the program's static objects are destroyed, and callers
// may keep them.
const std::vector<ControlRow>& ControlTable() {
    static const std::vector<ControlRow> table = BuildControlTable();
    return table;
}

// Makes a new vector on each call, but its pointers lead into the one table, so they outlive the
// vector and can be compared with the addresses of ControlTable's rows.
std::vector<const ControlRow*> FocusOrder() {
    std::vector<const ControlRow*> order;
    for (const ControlRow& control : ControlTable()) {
        // None is the default group, so a row that sets no focus stop is left out here. A new
        // button or edit box needs a group of its own choosing, or Tab will not reach it.
        if (control.focus.group != FocusGroup::None) {
            order.push_back(&control);
        }
    }
    // Sorts by place in the Tab order, not by place in the table: 按钮114 stands near the top of the
    // table, but its group Reading is the last, so it comes after 按钮110 in SetAll. The sort is
    // stable, so rows with the same group and rank stay in table order.
    std::ranges::stable_sort(order, [](const ControlRow* a, const ControlRow* b) {
        // Pairs compare the group first, by its order in the enum, and the rank only within one
        // group: {DirSection, 3} comes before {ExcludeSection, 0}. Reordering the enum would
        // change the Tab order.
        return std::pair(a->focus.group, a->focus.rank) < std::pair(b->focus.group, b->focus.rank);
    });
    return order;
}

}  // namespace pimask::ui
