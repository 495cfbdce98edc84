/*
 * Turns button actions into writes on a FormState, which holds all the data the steps share. A
 * load line is made in stages: marks and fills set the cells, BuildBinary joins a row into its
 * binary box, BuildDecimal converts that box, and BuildResult puts both decimal boxes into the
 * line that CopyResult hands over. Each stage reads what the one before it stored and none runs
 * another, so after a cell changes, the later boxes keep their old text until their stages run
 * again in that order.
 */
#include "core/commands.h"

#include <ranges>
#include <string>

#include "core/conversions.h"

namespace pimask {

namespace {

const char* TextOf(FillValue value) {
    return value == FillValue::One ? "1" : "0";
}

}  // namespace

void MarkOutput(FormState& form, const PinColumn& column) {
    form.SetCellText(Section::Dir, column, "1");
    form.SetCellColour(Section::Dir, column, CellColour::Green);
    form.SetCellText(Section::Exclude, column, "0");
    form.SetCellColour(Section::Exclude, column, CellColour::Green);
}

// For the exclude cell the colour goes first and the text second, the reverse of the other marks;
// an observer sees the writes in that order.
void MarkInput(FormState& form, const PinColumn& column) {
    form.SetCellText(Section::Dir, column, "0");
    form.SetCellColour(Section::Dir, column, CellColour::White);
    form.SetCellColour(Section::Exclude, column, CellColour::White);
    form.SetCellText(Section::Exclude, column, "1");
}

void MarkUnused(FormState& form, const PinColumn& column) {
    form.SetCellText(Section::Exclude, column, "1");
    form.SetCellColour(Section::Exclude, column, CellColour::White);
}

// The dir cell is not touched, so one that MarkOutput turned green stays green.
void MarkUsed(FormState& form, const PinColumn& column) {
    form.SetCellText(Section::Exclude, column, "0");
    form.SetCellColour(Section::Exclude, column, CellColour::Yellow);
}

namespace {

// "1" keeps the dir colours, so outputs marked green stay visible; "0" clears them.
void FillDirectionRow(FormState& form, FillValue value) {
    for (const PinColumn& column : PinTable) {
        form.SetCellText(Section::Dir, column, TextOf(value));
    }
    if (value == FillValue::Zero) {
        for (const PinColumn& column : PinTable) {
            form.SetCellColour(Section::Dir, column, CellColour::White);
        }
    }
}

// Two full passes, so an observer sees every text of the row written before the first colour. The
// colours are reset for either value, which also removes green and yellow marks.
void FillExclusionRow(FormState& form, FillValue value) {
    for (const PinColumn& column : PinTable | std::views::reverse) {
        form.SetCellText(Section::Exclude, column, TextOf(value));
    }
    for (const PinColumn& column : PinTable | std::views::reverse) {
        form.SetCellColour(Section::Exclude, column, CellColour::White);
    }
}

}  // namespace

void Fill(FormState& form, Section section, FillValue value) {
    if (section == Section::Dir) {
        FillDirectionRow(form, value);
    } else {
        FillExclusionRow(form, value);
    }
}

void BuildBinary(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    // GPIO 27 leads. Only its cell is normalised, so an empty or padded first
    // cell still gives a leading digit; the others go in as they stand.
    const std::string first = IntegerToText(TextToInteger(form.CellText(section, PinTable.back())));

    // The lengths are summed rather than taken as one per cell, because a cell can hold any text,
    // including none.
    std::size_t length = first.size();
    for (const PinColumn& column : PinTable | std::views::reverse | std::views::drop(1)) {
        length += form.CellText(section, column).size();
    }
    std::string joined;
    joined.reserve(length);
    joined += first;
    // GPIO 2 comes last and so becomes the lowest bit. With "1" only in the GPIO 27 cell, the text
    // is a 1 and 25 zeros, which BuildDecimal turns into 2^25 = 33554432.
    for (const PinColumn& column : PinTable | std::views::reverse | std::views::drop(1)) {
        joined += form.CellText(section, column);
    }
    form.SetText(boxes.binary, std::move(joined));
}

// Reads the box as it stands, whoever wrote it; text that is not 1 to 32 binary digits gives "0".
// One digit per cell makes 26 digits, too few for a negative result, while a box of 32 ones is
// 4294967295 and shows as -1.
void BuildDecimal(FormState& form, Section section) {
    const SectionBoxes boxes = BoxesOf(section);
    // Same 32 bits, read as signed: 2^31 and above show as negative numbers.
    const auto value = static_cast<std::int32_t>(BitStringToInteger(form.Text(boxes.binary)));
    form.SetText(boxes.decimal, IntegerToText(value));
}

std::string PiGpioLoadLine(std::string_view dir, std::string_view exclude) {
    constexpr std::string_view kHead = "loadrt hal_pi_gpio dir=";
    constexpr std::string_view kMiddle = " exclude=";
    std::string line;
    line.reserve(kHead.size() + dir.size() + kMiddle.size() + exclude.size());
    line.append(kHead).append(dir).append(kMiddle).append(exclude);
    return line;
}

// The views into the two decimal boxes need to last only for the call: the line is a new string,
// complete before SetText stores it.
void BuildResult(FormState& form) {
    form.SetText(TextBox::Result, PiGpioLoadLine(form.Text(TextBox::DirDecimal),
                                                 form.Text(TextBox::ExcludeDecimal)));
}

void CopyResult(const FormState& form, Clipboard& clipboard) {
    // The outcome is deliberately ignored: a busy clipboard is not retried
    // and nothing is shown.
    static_cast<void>(clipboard.SetClipboardText(form.Text(TextBox::Result)));
}

void RunCommand(const Command& command, FormState& form, Clipboard& clipboard) {
    // Only CopyResult uses the clipboard; the other cases work on the form alone.
    switch (command.kind) {
        case CommandKind::MarkOutput:
            MarkOutput(form, ColumnByIndex(command.columnIndex));
            break;
        case CommandKind::MarkInput:
            MarkInput(form, ColumnByIndex(command.columnIndex));
            break;
        case CommandKind::MarkUsed:
            MarkUsed(form, ColumnByIndex(command.columnIndex));
            break;
        case CommandKind::MarkUnused:
            MarkUnused(form, ColumnByIndex(command.columnIndex));
            break;
        case CommandKind::Fill:
            Fill(form, command.section, command.value);
            break;
        case CommandKind::BuildBinary:
            BuildBinary(form, command.section);
            break;
        case CommandKind::BuildDecimal:
            BuildDecimal(form, command.section);
            break;
        case CommandKind::BuildResult:
            BuildResult(form);
            break;
        case CommandKind::CopyResult:
            CopyResult(form, clipboard);
            break;
    }
}

}  // namespace pimask
