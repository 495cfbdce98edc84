// `pimask-cli encode`: from lists of outputs and inputs to the driver's load
// line and the HAL pins it creates.
#pragma once

#include <optional>
#include <string>

#include "core/form_state.h"
#include "driver.h"
#include "line_names.h"
#include "outcome.h"
#include "plan.h"

namespace pimask::cli {

struct EncodeRequest {
    std::string outputs;  // a LIST, see line_list.h
    std::string inputs;
    bool hex = false;  // hal_pi_gpio only: masks as 0x...
    Driver driver = Driver::PiGpio;
    // hal_gpio: the names of the machine the line is for; without them the
    // lines are GPIOn, with a warning for each that a Pi 4 names otherwise.
    std::optional<LineNameTable> machineNames;
};

// Throws CliError for a bad item or a line given two roles.
Plan PlanFromLists(const EncodeRequest& request);

// The window after the clicks a user would make for the plan: "输出" on each
// output, "使用" on each input, "不用" on the rest, then binary and decimal in
// both sections and "结果". Its result box holds the hal_pi_gpio line.
FormState FillInWindow(const Plan& plan);

// The first line encode prints, without a line end. hal_gpio's lists name
// each line as `names` does.
std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex,
                           const LineNameTable& names = KnownLineNames(Naming::Pi5));

// The HAL pins of the plan, one line each in GPIO order: pin, GPIO, header
// pin, role.
std::string PinListing(const Plan& plan, Driver driver,
                       const LineNameTable& names = KnownLineNames(Naming::Pi5));

// For hal_gpio lines written with GPIOn names for no known machine: a warning
// for each line in use that a Pi 4 names otherwise.
void WarnPi4Names(const Plan& plan, Warnings& warnings);

// The encode command's stdout: the load line, a blank line, then one line per
// HAL pin created, in GPIO order.
std::string Encode(const EncodeRequest& request, Warnings& warnings);

}  // namespace pimask::cli
