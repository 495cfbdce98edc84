#include "ui/focus_order.h"

#include "ui/column_tables.h"

namespace pimask::ui {

namespace {

// A section's conversion boxes and buttons, in Tab order.
struct ConversionStops {
    std::string_view decimalBox, binaryBox, decimalButton, binaryButton;
};

// The conversion stops, then the columns from left to right, each from top
// to bottom.
void AppendSection(std::vector<std::string_view>& order, const SectionColumns& columns,
                   const ConversionStops& stops) {
    order.insert(order.end(),
                 {stops.decimalBox, stops.binaryBox, stops.decimalButton, stops.binaryButton});
    for (const PinColumn& pin : PinTable) {
        const ColumnNames& names = columns.columns[static_cast<std::size_t>(pin.columnIndex)];
        order.insert(order.end(), {names.upperButton, CellName(columns, pin), names.lowerButton});
    }
}

std::vector<std::string_view> BuildFocusOrder() {
    std::vector<std::string_view> order;
    AppendSection(order, DirColumns(), {"十进制编辑框", "二进制编辑框", "二到十按钮", "按钮53"});
    AppendSection(order, ExcludeColumns(),
                  {"十进制编辑框1", "二进制编辑框1", "二到十按钮1", "按钮54"});
    order.insert(order.end(), {"按钮98", "按钮109", "编辑框53"});
    order.insert(order.end(), {"按钮110", "按钮111", "按钮112", "按钮113"});
    return order;
}

}  // namespace

const std::vector<std::string_view>& FocusOrder() {
    static const std::vector<std::string_view> order = BuildFocusOrder();
    return order;
}

}  // namespace pimask::ui
