#include "ui/window_sheet.h"

#include <optional>
#include <vector>

#include "drivers/line_names.h"
#include "hal/configuration.h"
#include "hal/machine_settings.h"
#include "ui/cell_plan.h"
#include "ui/input_limits.h"

namespace pimask::ui {

sheet::WiringSheet WindowSheet(const FormState& form, drivers::Driver driver,
                               const std::string& configuration) {
    // The names GpioLoadLine writes the line with.
    const drivers::LineNameTable names =
        drivers::MachineNames(std::nullopt).value_or(drivers::KnownLineNames(drivers::Naming::Pi5));
    const Plan plan = PlanOfCells(form);
    if (configuration.empty()) {
        return sheet::SheetOfPlan(plan, driver, names);
    }
    std::string problem;
    if (std::optional<std::string> refusal = RefusalOfFile(configuration)) {
        problem = *refusal;
    } else {
        try {
            const std::vector<hal::Configuration> read =
                hal::LoadConfigurations({configuration}, std::nullopt, hal::MachineSettings());
            return sheet::SheetOfPlan(plan, driver, names, &read.front());
        } catch (const hal::ReadError& error) {
            problem = error.what();
        }
    }
    sheet::WiringSheet drawn = sheet::SheetOfPlan(plan, driver, names);
    drawn.notes.push_back("no signals: " + configuration + " cannot be read again: " + problem);
    return drawn;
}

}  // namespace pimask::ui
