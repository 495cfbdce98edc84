#include "ui/driver_result.h"

#include "cli/encode.h"
#include "cli/line_names.h"
#include "ui/cell_plan.h"

namespace pimask::ui {

std::string GpioLoadLine(const FormState& form) {
    // Read when the line is written, not at start: only hal_gpio needs them.
    const cli::LineNameTable names =
        cli::ResolveMachineNames(std::nullopt).value_or(cli::KnownLineNames(cli::Naming::Pi5));
    return cli::EncodeLoadLine(PlanOfCells(form), cli::Driver::Gpio, false, names);
}

void RunWindowCommand(const Command& command, cli::Driver driver, FormState& form,
                      Clipboard& clipboard) {
    if (command.kind == CommandKind::BuildResult && driver == cli::Driver::Gpio) {
        form.SetText(TextBox::Result, GpioLoadLine(form));
        return;
    }
    RunCommand(command, form, clipboard);
}

}  // namespace pimask::ui
