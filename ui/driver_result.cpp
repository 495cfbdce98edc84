#include "ui/driver_result.h"

#include "core/cell_plan.h"
#include "core/printable.h"
#include "drivers/driver_error.h"
#include "drivers/encode.h"
#include "drivers/gpio_modifiers.h"
#include "drivers/line_names.h"

namespace pimask::ui {

namespace {

// hal_gpio's line for the plan with the lines so named, or, for a name
// hal_gpio cannot take, a HAL comment saying why: pasted into a HAL file,
// it loads nothing.
std::string LineOrWhyNot(const Plan& plan, const drivers::LineNameTable& names,
                         const std::string& modifiers) {
    try {
        drivers::CheckLineNames(plan, names);
    } catch (const drivers::DriverError& error) {
        return "# " + Printable(error.what());
    }
    return drivers::EncodeLoadLine(plan, drivers::Driver::Gpio, false, names) + modifiers;
}

}  // namespace

std::string GpioLoadLine(const FormState& form, const LinePlan* read) {
    const Plan plan = PlanOfCells(form);
    if (read != nullptr && read->driver == drivers::Driver::Gpio) {
        if (plan == read->plan) {
            return read->line;
        }
        return LineOrWhyNot(
            plan, read->names,
            drivers::KeptGpioModifiers(read->parameters, read->written, plan, read->names));
    }
    // Read when the line is written, not at start: only hal_gpio needs them.
    const drivers::LineNameTable names = drivers::MachineNamesOrPi5();
    return LineOrWhyNot(plan, names, {});
}

void RunWindowCommand(const Command& command, drivers::Driver driver, FormState& form,
                      Clipboard& clipboard, const LinePlan* read) {
    if (command.kind == CommandKind::BuildResult && driver == drivers::Driver::Gpio) {
        form.SetText(TextBox::Result, GpioLoadLine(form, read));
        return;
    }
    RunCommand(command, form, clipboard);
}

}  // namespace pimask::ui
