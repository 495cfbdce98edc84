/*
 * Turns a Command value into a call of the matching command function, which works on the form
 * passed in.
 */
#include "command.h"

namespace pimask {

// Only the per-pin cases look columnIndex up, so the other kinds can leave it at its default. The
// switch has no default case: a kind outside the enumerators falls through it and changes nothing.
void RunCommand(const Command& command, FormState& form, Clipboard& clipboard) {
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
