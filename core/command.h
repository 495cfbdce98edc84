// A command as a value: what a button is bound to. The window runs its
// buttons' commands through RunCommand, and so do the tests that compare a
// click with the command; the command-line tool calls the commands directly.
#pragma once

#include "commands.h"

namespace pimask {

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
