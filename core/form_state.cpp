/*
 * Stores the cell and box contents and reports each write to the observer, if one is set. The
 * setters store first and notify second, so an observer that reads the state back finds the new
 * value. Nothing compares old with new: writing the same value again is reported too.
 */
#include "core/form_state.h"

#include <utility>

namespace pimask {

std::string_view BoxName(TextBox box) {
    switch (box) {
        case TextBox::DirBinary:
            return "二进制编辑框";
        case TextBox::DirDecimal:
            return "十进制编辑框";
        case TextBox::ExcludeBinary:
            return "二进制编辑框1";
        case TextBox::ExcludeDecimal:
            return "十进制编辑框1";
        case TextBox::Result:
            return "编辑框53";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

// Texts are move-assigned from std::string temporaries: assigning string
// literals here trips a false -Wrestrict in GCC 12 at -O3.
FormState::FormState() {
    for (Cell& cell : cells_[Index(Section::Dir)]) {
        cell.text = std::string(1, '0');
    }
    for (Cell& cell : cells_[Index(Section::Exclude)]) {
        cell.text = std::string(1, '1');
    }
    // Result is not in the list, so it starts empty. The constructor writes the members directly
    // instead of through the setters, as no observer can be set yet.
    for (TextBox box : {TextBox::DirBinary, TextBox::DirDecimal, TextBox::ExcludeBinary,
                        TextBox::ExcludeDecimal}) {
        texts_[Index(box)] = std::string(1, '0');
    }
}

const Cell& FormState::CellAt(Section row, const PinColumn& column) const {
    return cells_[Index(row)][Index(column)];
}

Cell& FormState::MutableCell(Section row, const PinColumn& column) {
    return cells_[Index(row)][Index(column)];
}

const std::string& FormState::Text(TextBox box) const {
    return texts_[Index(box)];
}

void FormState::SetCellText(Section row, const PinColumn& column, std::string text) {
    Cell& cell = MutableCell(row, column);
    cell.text = std::move(text);
    if (observer_ != nullptr) {
        // Passes the stored string, since the parameter has been moved from by now.
        observer_->CellTextWritten(row, column, cell.text);
    }
}

void FormState::SetCellColour(Section row, const PinColumn& column, CellColour colour) {
    MutableCell(row, column).colour = colour;
    if (observer_ != nullptr) {
        observer_->CellColourWritten(row, column, colour);
    }
}

void FormState::SetText(TextBox box, std::string text) {
    std::string& stored = texts_[Index(box)];
    stored = std::move(text);
    if (observer_ != nullptr) {
        observer_->TextWritten(box, stored);
    }
}

bool operator==(const Cell& a, const Cell& b) {
    return a.text == b.text && a.colour == b.colour;
}

// Compares texts and colours only; who observes is not part of the state.
bool operator==(const FormState& a, const FormState& b) {
    // The nested arrays compare element by element, down to the Cell operator above.
    return a.cells_ == b.cells_ && a.texts_ == b.texts_;
}

}  // namespace pimask
