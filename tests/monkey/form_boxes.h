// The window's 57 edit boxes, each with the place of its text (and, for a
// pin cell, its colour) in FormState.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/form_state.h"
#include "core/pin_table.h"

namespace pimask::monkey {

struct FormBox {
    std::string_view name;             // object name in the window
    const PinColumn* column;           // pin cells only; nullptr for the five others
    Section row = Section::Dir;        // pin cells
    TextBox box = TextBox::DirBinary;  // the five others
};

// The 52 pin cells (direction row, then exclusion row, GPIO 2 first), then
// the five other boxes in TextBox order; BoxIndex gives the positions.
const std::vector<FormBox>& FormBoxes();
std::size_t BoxIndex(Section row, const PinColumn& column);
std::size_t BoxIndex(TextBox box);

const std::string& TextOf(const FormState& form, const FormBox& box);
void SetTextOf(FormState& form, const FormBox& box, std::string text);

}  // namespace pimask::monkey
