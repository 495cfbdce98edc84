// Writing the drivers' load lines for a plan.
#pragma once

#include <string>

#include "core/pin_table.h"
#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/line_names.h"
#include "drivers/warnings.h"

namespace pimask::drivers {

// Gives the line its role. Throws DriverError when the line already has a
// different one; naming a line twice in the same role is harmless.
void AssignRole(Plan& plan, const PinColumn& column, Role role);

// The load line for the plan, without a line end: hal_pi_gpio's masks
// (MasksOf the plan) in decimal or, with `hex`, as 0x...; hal_gpio's lists
// name each line as `names` does.
std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex,
                           const LineNameTable& names = KnownLineNames(Naming::Pi5));

// For hal_gpio lines written for no known machine: a warning for each line in
// use whose name in `names` a Pi 4 does not have.
void WarnPi4Names(const Plan& plan, const LineNameTable& names, Warnings& warnings);

}  // namespace pimask::drivers
