// FormState: every text and colour the program knows. The window mirrors it;
// commands read and write nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pin_table.h"

namespace pimask {

// Background colour of a pin cell, as 0x00BBGGRR.
enum class CellColour : std::uint32_t {
    White = 0xFFFFFF,
    Green = 0x00FF00,
    Yellow = 0x00FFFF,
};

struct Cell {
    std::string text;
    CellColour colour = CellColour::White;
};

// The two rows of pin cells: dir (1 = output) and exclude (1 = not used).
enum class Row { Direction, Exclusion };

// The five boxes that are not pin cells.
enum class TextBox { DirBinary, DirDecimal, ExcludeBinary, ExcludeDecimal, Result };
inline constexpr int kTextBoxCount = 5;
inline constexpr std::array<TextBox, kTextBoxCount> kTextBoxes{
    TextBox::DirBinary, TextBox::DirDecimal, TextBox::ExcludeBinary, TextBox::ExcludeDecimal,
    TextBox::Result};

// Object name of a text box in the window.
std::string_view BoxName(TextBox box);

// Told of every write, in the order it happens, after it has taken effect.
class FormObserver {
  public:
    virtual ~FormObserver() = default;
    virtual void CellTextWritten(Row row, const PinColumn& column, const std::string& text) = 0;
    virtual void CellColourWritten(Row row, const PinColumn& column, CellColour colour) = 0;
    virtual void TextWritten(TextBox box, const std::string& text) = 0;
};

class FormState {
  public:
    // Start values: dir cells "0", exclude cells "1", all White; binary and
    // decimal texts "0"; result text empty.
    FormState();

    const Cell& CellAt(Row row, const PinColumn& column) const;
    const std::string& CellText(Row row, const PinColumn& column) const {
        return CellAt(row, column).text;
    }
    const std::string& Text(TextBox box) const;

    void SetCellText(Row row, const PinColumn& column, std::string text);
    void SetCellColour(Row row, const PinColumn& column, CellColour colour);
    void SetText(TextBox box, std::string text);

    // At most one observer; nullptr removes it. Not owned.
    void SetObserver(FormObserver* observer) { observer_ = observer; }

    friend bool operator==(const FormState& a, const FormState& b);

  private:
    Cell& MutableCell(Row row, const PinColumn& column);

    std::array<Cell, kColumnCount> direction_;
    std::array<Cell, kColumnCount> exclusion_;
    std::array<std::string, kTextBoxCount> texts_;
    FormObserver* observer_ = nullptr;
};

bool operator==(const Cell& a, const Cell& b);

}  // namespace pimask
