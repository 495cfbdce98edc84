#include "commands.h"

#include <ranges>
#include <string>

#include "conversions.h"

namespace pimask {

namespace {

struct SectionBoxes {
    Row row;
    TextBox binary;
    TextBox decimal;
};

SectionBoxes BoxesOf(Section section) {
    if (section == Section::Dir) {
        return {Row::Direction, TextBox::DirBinary, TextBox::DirDecimal};
    }
    return {Row::Exclusion, TextBox::ExcludeBinary, TextBox::ExcludeDecimal};
}

const char* TextOf(FillValue value) {
    return value == FillValue::One ? "1" : "0";
}

}  // namespace

void MarkOutput(FormState& form, const PinColumn& column) {
    form.SetCellText(Row::Direction, column, "1");
    form.SetCellColour(Row::Direction, column, CellColour::Green);
    form.SetCellText(Row::Exclusion, column, "0");
    form.SetCellColour(Row::Exclusion, column, CellColour::Green);
}

void MarkInput(FormState& form, const PinColumn& column) {
    form.SetCellText(Row::Direction, column, "0");
    form.SetCellColour(Row::Direction, column, CellColour::White);
    form.SetCellColour(Row::Exclusion, column, CellColour::White);
    form.SetCellText(Row::Exclusion, column, "1");
}

void MarkUnused(FormState& form, const PinColumn& column) {
    form.SetCellText(Row::Exclusion, column, "1");
    form.SetCellColour(Row::Exclusion, column, CellColour::White);
}

void MarkUsed(FormState& form, const PinColumn& column) {
    form.SetCellText(Row::Exclusion, column, "0");
    form.SetCellColour(Row::Exclusion, column, CellColour::Yellow);
}

// "1" keeps every colour, so outputs marked green stay visible; "0" clears them.
void FillDirection(FormState& form, FillValue value) {
    for (const PinColumn& column : PinTable) {
        form.SetCellText(Row::Direction, column, TextOf(value));
    }
    if (value == FillValue::Zero) {
        for (const PinColumn& column : PinTable) {
            form.SetCellColour(Row::Direction, column, CellColour::White);
        }
    }
}

void FillExclusion(FormState& form, FillValue value) {
    for (const PinColumn& column : PinTable | std::views::reverse) {
        form.SetCellText(Row::Exclusion, column, TextOf(value));
    }
    for (const PinColumn& column : PinTable | std::views::reverse) {
        form.SetCellColour(Row::Exclusion, column, CellColour::White);
    }
}

void BuildBinary(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    // GPIO 27 leads. Only its cell is normalised, so an empty or padded first
    // cell still gives a leading digit; the others go in as they stand.
    const std::string first =
        IntegerToText(TextToInteger(form.CellText(boxes.row, PinTable.back())));

    std::size_t length = first.size();
    for (const PinColumn& column : PinTable | std::views::reverse | std::views::drop(1)) {
        length += form.CellText(boxes.row, column).size();
    }
    std::string joined;
    joined.reserve(length);
    joined += first;
    for (const PinColumn& column : PinTable | std::views::reverse | std::views::drop(1)) {
        joined += form.CellText(boxes.row, column);
    }
    form.SetText(boxes.binary, std::move(joined));
}

void BuildDecimal(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    // Same 32 bits, read as signed: 2^31 and above show as negative numbers.
    const auto value = static_cast<std::int32_t>(BitStringToInteger(form.Text(boxes.binary)));
    form.SetText(boxes.decimal, IntegerToText(value));
}

void BuildResult(FormState& form) {
    constexpr std::string_view kHead = "loadrt hal_pi_gpio dir=";
    constexpr std::string_view kMiddle = " exclude=";
    const std::string& dir = form.Text(TextBox::DirDecimal);
    const std::string& exclude = form.Text(TextBox::ExcludeDecimal);

    std::string line;
    line.reserve(kHead.size() + dir.size() + kMiddle.size() + exclude.size());
    line.append(kHead).append(dir).append(kMiddle).append(exclude);
    form.SetText(TextBox::Result, std::move(line));
}

void CopyResult(const FormState& form, Clipboard& clipboard) {
    // The outcome is deliberately ignored: a busy clipboard is not retried
    // and nothing is shown.
    static_cast<void>(clipboard.SetClipboardText(form.Text(TextBox::Result)));
}

}  // namespace pimask
