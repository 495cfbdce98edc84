/*
 * Turns the texts of the form's Dir and Exclude cells into a plan with one role for each column of
 * PinTable.
 */
#include "ui/cell_plan.h"

namespace pimask::ui {

cli::Role RoleOfCells(std::string_view dirCell, std::string_view excludeCell) {
    // Exclude wins over direction: with "1" or an empty text here, a dir cell of "1" still gives
    // Unused.
    if (excludeCell != "0") {
        return cli::Role::Unused;
    }
    if (dirCell == "1") {
        return cli::Role::Output;
    }
    // Only an exact "0" makes an input; an empty dir cell gives Unused.
    return dirCell == "0" ? cli::Role::Input : cli::Role::Unused;
}

cli::Plan PlanOfCells(const FormState& form) {
    cli::Plan plan{};
    for (const PinColumn& column : PinTable) {
        plan[Index(column)] = RoleOfCells(form.CellText(Section::Dir, column),
                                          form.CellText(Section::Exclude, column));
    }
    return plan;
}

}  // namespace pimask::ui
