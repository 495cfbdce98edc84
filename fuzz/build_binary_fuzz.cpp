// BuildBinary and BuildDecimal on rows of arbitrary cell texts. The input is
// cut at newlines into the 26 cells, GPIO 27's first; the last cell takes the
// rest. The dir row gets them in that order, the exclude row reversed, so
// each section has a different first cell.
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/conversions.h"
#include "core/form_state.h"
#include "core/pin_table.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace pimask;
using pimask::fuzz::Require;

std::vector<std::string> CellTexts(std::string_view text) {
    std::vector<std::string> cells(kColumnCount);
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            cells[i] = text;
            return cells;
        }
        cells[i] = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    cells.back() = text;
    return cells;
}

// The cells of a row in joining order, GPIO 27 first.
auto JoiningOrder() {
    return PinTable | std::views::reverse;
}

void CheckBuildBinary(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    FormState expected = form;
    BuildBinary(form, section);

    const std::string& binary = form.Text(boxes.binary);
    const std::string first = IntegerToText(TextToInteger(form.CellText(section, PinTable.back())));
    std::size_t length = first.size();
    std::string rest;
    for (const PinColumn& column : JoiningOrder() | std::views::drop(1)) {
        length += form.CellText(section, column).size();
        rest += form.CellText(section, column);
    }
    Require(binary.size() == length);
    Require(binary.starts_with(first) && binary.ends_with(rest));

    // Nothing but the binary box may change.
    expected.SetText(boxes.binary, binary);
    Require(form == expected);
}

void CheckBuildDecimal(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    FormState expected = form;
    BuildDecimal(form, section);

    const auto value = static_cast<std::int32_t>(BitStringToInteger(form.Text(boxes.binary)));
    Require(form.Text(boxes.decimal) == IntegerToText(value));

    expected.SetText(boxes.decimal, form.Text(boxes.decimal));
    Require(form == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> cells = CellTexts(pimask::fuzz::AsText(data, size));
    FormState form;
    std::size_t i = 0;
    for (const PinColumn& column : JoiningOrder()) {
        form.SetCellText(Section::Dir, column, cells[i]);
        form.SetCellText(Section::Exclude, column, cells[cells.size() - 1 - i]);
        ++i;
    }
    for (const Section section : kSections) {
        CheckBuildBinary(form, section);
    }
    for (const Section section : kSections) {
        CheckBuildDecimal(form, section);
    }
    return 0;
}
