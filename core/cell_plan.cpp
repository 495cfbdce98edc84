/*
 * Reads each column's dir and exclude cells into a Plan. Exclude is asked first and dir counts
 * only when it is exactly "0", so "1" and "1" give Unused, not Output.
 */
#include "core/cell_plan.h"

namespace pimask {

Role RoleOfCells(std::string_view dirCell, std::string_view excludeCell) {
    if (excludeCell != "0") {
        return Role::Unused;
    }
    if (dirCell == "1") {
        return Role::Output;
    }
    return dirCell == "0" ? Role::Input : Role::Unused;
}

Plan PlanOfCells(const FormState& form) {
    Plan plan{};
    for (const PinColumn& column : PinTable) {
        plan[Index(column)] = RoleOfCells(form.CellText(Section::Dir, column),
                                          form.CellText(Section::Exclude, column));
    }
    return plan;
}

}  // namespace pimask
