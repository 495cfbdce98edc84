// A command as a value: what a button is bound to. The window's binding table,
// the tests and the command-line tool all run commands through RunCommand.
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
