#include "ui/plan_clicks.h"

#include "core/pin_table.h"

namespace pimask::ui {

std::vector<Command> ClicksForPlan(const LinePlan& plan) {
    std::vector<Command> clicks;
    for (const PinColumn& column : PinTable) {
        const int index = column.columnIndex;
        // An unused line keeps the dir bit the line gave it: the driver
        // ignores it, and the masks come back as they were written.
        const bool dirBit = ((plan.dir >> column.bitPosition) & 1u) != 0;
        const Role role = RoleOf(plan.plan, column);
        const bool output = role == Role::Output || (role == Role::Unused && dirBit);
        clicks.push_back({output ? CommandKind::MarkOutput : CommandKind::MarkInput, index});
        if (role == Role::Unused) {
            clicks.push_back({CommandKind::MarkUnused, index});
        } else if (role == Role::Input) {
            clicks.push_back({CommandKind::MarkUsed, index});
        }
    }
    for (const Section section : kSections) {
        clicks.push_back({CommandKind::BuildBinary, 0, section});
        clicks.push_back({CommandKind::BuildDecimal, 0, section});
    }
    clicks.push_back({CommandKind::BuildResult});
    return clicks;
}

}  // namespace pimask::ui
