// The window's line for a plan, made as a user makes it: the commands its
// buttons are bound to, in the order of the clicks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/form_state.h"
#include "core/plan.h"

namespace pimask::test {

// "输出" on each output, "使用" on each input (its direction cell keeps its
// start "0"), "不用" on the rest, then binary and decimal in both sections
// and "结果".
inline std::vector<Command> ClicksFor(const Plan& plan) {
    std::vector<Command> clicks;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(plan, column);
        const CommandKind kind = role == Role::Output  ? CommandKind::MarkOutput
                                 : role == Role::Input ? CommandKind::MarkUsed
                                                       : CommandKind::MarkUnused;
        clicks.push_back({kind, column.columnIndex});
    }
    for (const Section section : kSections) {
        clicks.push_back({CommandKind::BuildBinary, 0, section});
        clicks.push_back({CommandKind::BuildDecimal, 0, section});
    }
    clicks.push_back({CommandKind::BuildResult});
    return clicks;
}

// The result box after the clicks.
inline std::string WindowLine(const Plan& plan) {
    class UnusedClipboard : public Clipboard {
      public:
        bool SetClipboardText(std::string_view /*text*/) override { return false; }
    };
    FormState form;
    UnusedClipboard clipboard;
    for (const Command& click : ClicksFor(plan)) {
        RunCommand(click, form, clipboard);
    }
    return form.Text(TextBox::Result);
}

}  // namespace pimask::test
