// The commands behind the window's 114 buttons. Each makes a fixed sequence
// of writes into FormState and never fails or shows anything. A command is
// also a value, what a button is bound to: the window runs its buttons'
// commands through RunCommand, and so do the tests that compare a click with
// the command.
#pragma once

#include <string>
#include <string_view>

#include "core/form_state.h"
#include "core/pin_table.h"

namespace pimask {

// The value a set-all button writes into every cell of its row.
enum class FillValue { Zero, One };

// Where the desktop clipboard is reached. Returns whether the text was handed
// over; CopyResult ignores the answer.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual bool SetClipboardText(std::string_view text) = 0;
};

// Each command's writes come in a fixed order, and observers (the window,
// which repaints each write as it happens) see them in that order; the tests
// pin every sequence, so reorder nothing.

// Per-pin commands.
void MarkOutput(FormState& form, const PinColumn& column);  // dir "1", exclude "0", both Green
void MarkInput(FormState& form, const PinColumn& column);   // back to the start values
void MarkUsed(FormState& form, const PinColumn& column);    // exclude "0" on Yellow
void MarkUnused(FormState& form, const PinColumn& column);  // exclude "1" on White

// Set-all commands: the value into every cell of the section's row. Dir goes
// GPIO 2 to 27 and keeps the colours on "1"; exclude goes GPIO 27 to 2 and
// always clears them to White.
void Fill(FormState& form, Section section, FillValue value);

// Joins the section's 26 cells, GPIO 27 first, into its binary box.
void BuildBinary(FormState& form, Section section);
// Writes the section's binary box in decimal into its decimal box.
void BuildDecimal(FormState& form, Section section);

// "loadrt hal_pi_gpio dir=<dir> exclude=<exclude>", the masks as given.
std::string PiGpioLoadLine(std::string_view dir, std::string_view exclude);

// PiGpioLoadLine of the two decimal boxes into the result box.
void BuildResult(FormState& form);
// Hands the result box's text to the clipboard.
void CopyResult(const FormState& form, Clipboard& clipboard);

// A command as a value.
enum class CommandKind {
    MarkOutput,
    MarkInput,
    MarkUsed,
    MarkUnused,
    Fill,
    BuildBinary,
    BuildDecimal,
    BuildResult,
    CopyResult,
};

struct Command {
    CommandKind kind{};                 // always given; {} only keeps it from being indeterminate
    int columnIndex = 0;                // per-pin commands
    Section section = Section::Dir;     // Fill, BuildBinary, BuildDecimal
    FillValue value = FillValue::Zero;  // Fill

    friend bool operator==(const Command&, const Command&) = default;
};

void RunCommand(const Command& command, FormState& form, Clipboard& clipboard);

}  // namespace pimask
