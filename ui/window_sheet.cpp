/*
 * Builds the wiring sheet from a plan worked out anew from the cells at each call, passing a null
 * configuration on as it is.
 */
#include "ui/window_sheet.h"

#include <optional>

#include "core/cell_plan.h"
#include "drivers/line_names.h"

namespace pimask::ui {

sheet::WiringSheet WindowSheet(const FormState& form, drivers::Driver driver,
                               const hal::Configuration* configuration) {
    // The names GpioLoadLine writes the line with.
    const drivers::LineNameTable names = drivers::MachineNamesOrPi5();
    return sheet::SheetOfPlan(PlanOfCells(form), driver, names, configuration);
}

}  // namespace pimask::ui
