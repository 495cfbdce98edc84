/*
 * Joins the per-pin bindings, two for each column of each section, with the ten listed by hand: 2
 * * 26 * 2 + 10 = 114. The per-pin names and commands come from the tables that ColumnControls
 * also reads, so a button renamed there keeps its binding.
 */
#include "ui/button_bindings.h"

#include "ui/column_tables.h"

namespace pimask::ui {

namespace {

using K = CommandKind;

// The buttons that act on a whole row or on the result.
std::vector<ButtonBinding> RowAndResultBindings() {
    // The 0 fills the field where per-pin commands carry their column; it has to be written to
    // reach the section and fill value behind it.
    return {
        {"按钮110", {K::Fill, 0, Section::Dir, FillValue::One}},
        {"按钮111", {K::Fill, 0, Section::Dir, FillValue::Zero}},
        {"按钮112", {K::Fill, 0, Section::Exclude, FillValue::One}},
        {"按钮113", {K::Fill, 0, Section::Exclude, FillValue::Zero}},
        {"按钮53", {K::BuildBinary, 0, Section::Dir}},
        {"按钮54", {K::BuildBinary, 0, Section::Exclude}},
        {"二到十按钮", {K::BuildDecimal, 0, Section::Dir}},
        {"二到十按钮1", {K::BuildDecimal, 0, Section::Exclude}},
        {"按钮98", {K::BuildResult}},
        {"按钮109", {K::CopyResult}},
    };
}

// Each per-pin button acts on the column it stands in.
std::vector<ButtonBinding> BuildBindings() {
    std::vector<ButtonBinding> bindings;
    for (const SectionColumns* section : {&DirColumns(), &ExcludeColumns()}) {
        for (const PinColumn& pin : PinTable) {
            const ColumnNames& names = section->columns[static_cast<std::size_t>(pin.columnIndex)];
            bindings.push_back({names.upperButton, {section->upperCommand, pin.columnIndex}});
            bindings.push_back({names.lowerButton, {section->lowerCommand, pin.columnIndex}});
        }
    }
    const std::vector<ButtonBinding> others = RowAndResultBindings();
    bindings.insert(bindings.end(), others.begin(), others.end());
    return bindings;
}

}  // namespace

const std::vector<ButtonBinding>& ButtonBindings() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ButtonBinding> bindings = BuildBindings();
    return bindings;
}

}  // namespace pimask::ui
