/*
 * Lays the window's edit boxes out in one flat list and converts between a place in that list and
 * a place in FormState. MakeBoxes sets the order and the BoxIndex overloads compute positions from
 * it, so they must change together.
 */
#include "tests/monkey/form_boxes.h"

#include "ui/object_names.h"

#include <utility>

namespace pimask::monkey {

namespace {

std::vector<FormBox> MakeBoxes() {
    std::vector<FormBox> boxes;
    for (const Section row : {Section::Dir, Section::Exclude}) {
        for (const PinColumn& column : PinTable) {
            // Keeps a pointer into PinTable rather than a copy; a non-null column is what marks a
            // pin cell.
            boxes.push_back({ui::CellName(row, column), &column, row});
        }
    }
    for (const TextBox box : kTextBoxes) {
        boxes.push_back({ui::BoxName(box), nullptr, Section::Dir, box});
    }
    return boxes;
}

}  // namespace

const std::vector<FormBox>& FormBoxes() {
    // Built once on first use, so references to the list and its entries stay valid.
    static const std::vector<FormBox> boxes = MakeBoxes();
    return boxes;
}

std::size_t BoxIndex(Section row, const PinColumn& column) {
    // With 26 columns the first exclude cell is at 1 * 26 + 0 = 26.
    return Index(row) * kColumnCount + Index(column);
}

std::size_t BoxIndex(TextBox box) {
    // The text boxes follow both rows, so the first is at 2 * 26 = 52.
    return std::size_t{2} * kColumnCount + static_cast<std::size_t>(box);
}

const std::string& TextOf(const FormState& form, const FormBox& box) {
    return box.column != nullptr ? form.CellText(box.row, *box.column) : form.Text(box.box);
}

void SetTextOf(FormState& form, const FormBox& box, std::string text) {
    if (box.column != nullptr) {
        form.SetCellText(box.row, *box.column, std::move(text));
    } else {
        form.SetText(box.box, std::move(text));
    }
}

}  // namespace pimask::monkey
