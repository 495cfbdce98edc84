// FormState: every text and colour the program knows. The window mirrors it;
// commands read and write nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/pin_table.h"

namespace pimask {

// Background colour of a pin cell, as 0xRRGGBB.
enum class CellColour : std::uint32_t {
    White = 0xFFFFFF,
    Green = 0x00FF00,
    Yellow = 0xFFFF00,
};

struct Cell {
    std::string text;
    CellColour colour = CellColour::White;
};

// The two sections of the form, each a row of pin cells with its own binary
// and decimal box: dir (1 = output) and exclude (1 = not used).
enum class Section { Dir, Exclude };
inline constexpr std::array<Section, 2> kSections{Section::Dir, Section::Exclude};

// The five boxes that are not pin cells.
enum class TextBox { DirBinary, DirDecimal, ExcludeBinary, ExcludeDecimal, Result };
inline constexpr int kTextBoxCount = 5;
inline constexpr std::array<TextBox, kTextBoxCount> kTextBoxes{
    TextBox::DirBinary, TextBox::DirDecimal, TextBox::ExcludeBinary, TextBox::ExcludeDecimal,
    TextBox::Result};

// Where a section's or a box's entries sit in arrays indexed by them.
constexpr std::size_t Index(Section section) {
    return static_cast<std::size_t>(section);
}
constexpr std::size_t Index(TextBox box) {
    return static_cast<std::size_t>(box);
}

// A section's own two text boxes.
struct SectionBoxes {
    TextBox binary;
    TextBox decimal;
};
constexpr SectionBoxes BoxesOf(Section section) {
    return section == Section::Dir ? SectionBoxes{TextBox::DirBinary, TextBox::DirDecimal}
                                   : SectionBoxes{TextBox::ExcludeBinary, TextBox::ExcludeDecimal};
}

// Object names in the window: of a text box, and of a section's cell in a column.
std::string_view BoxName(TextBox box);
constexpr std::string_view CellName(Section section, const PinColumn& column) {
    return section == Section::Dir ? column.directionCell : column.exclusionCell;
}

// Told of every write, in the order it happens, after it has taken effect.
class FormObserver {
  public:
    virtual ~FormObserver() = default;
    virtual void CellTextWritten(Section row, const PinColumn& column, const std::string& text) = 0;
    virtual void CellColourWritten(Section row, const PinColumn& column, CellColour colour) = 0;
    virtual void TextWritten(TextBox box, const std::string& text) = 0;
};

class FormState {
  public:
    // Start values: dir cells "0", exclude cells "1", all White; binary and
    // decimal texts "0"; result text empty.
    FormState();

    const Cell& CellAt(Section row, const PinColumn& column) const;
    const std::string& CellText(Section row, const PinColumn& column) const {
        return CellAt(row, column).text;
    }
    const std::string& Text(TextBox box) const;

    void SetCellText(Section row, const PinColumn& column, std::string text);
    void SetCellColour(Section row, const PinColumn& column, CellColour colour);
    void SetText(TextBox box, std::string text);

    // At most one observer; nullptr removes it. Not owned.
    // Callers clear the observer before it goes (cppcheck 2.17 cannot see that).
    // cppcheck-suppress danglingLifetime
    void SetObserver(FormObserver* observer) { observer_ = observer; }

    friend bool operator==(const FormState& a, const FormState& b);

  private:
    Cell& MutableCell(Section row, const PinColumn& column);

    // Indexed by Section, then by column.
    std::array<std::array<Cell, kColumnCount>, kSections.size()> cells_;
    std::array<std::string, kTextBoxCount> texts_;
    FormObserver* observer_ = nullptr;
};

bool operator==(const Cell& a, const Cell& b);

}  // namespace pimask
