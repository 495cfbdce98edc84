#include "ui/driver_result.h"

#include "drivers/driver_error.h"
#include "drivers/encode.h"
#include "drivers/line_names.h"
#include "halcheck/printable.h"
#include "ui/cell_plan.h"

namespace pimask::ui {

std::string GpioLoadLine(const FormState& form) {
    // Read when the line is written, not at start: only hal_gpio needs them.
    const drivers::LineNameTable names =
        drivers::MachineNames(std::nullopt).value_or(drivers::KnownLineNames(drivers::Naming::Pi5));
    const Plan plan = PlanOfCells(form);
    try {
        drivers::CheckLineNames(plan, names);
    } catch (const drivers::DriverError& error) {
        // A HAL comment: pasted into a HAL file, it loads nothing.
        return "# " + halcheck::Printable(error.what());
    }
    return drivers::EncodeLoadLine(plan, drivers::Driver::Gpio, false, names);
}

void RunWindowCommand(const Command& command, drivers::Driver driver, FormState& form,
                      Clipboard& clipboard) {
    if (command.kind == CommandKind::BuildResult && driver == drivers::Driver::Gpio) {
        form.SetText(TextBox::Result, GpioLoadLine(form));
        return;
    }
    RunCommand(command, form, clipboard);
}

}  // namespace pimask::ui
