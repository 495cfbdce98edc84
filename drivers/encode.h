// Writing the drivers' load lines for a plan.
#pragma once

#include <array>
#include <string>

#include "core/pin_table.h"
#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/id_lines.h"
#include "drivers/line_names.h"
#include "drivers/warnings.h"

namespace pimask::drivers {

// Gives the line its role. Throws DriverError when the line already has a
// different one; naming a line twice in the same role is harmless.
void AssignRole(Plan& plan, const PinColumn& column, Role role);

// The roles of GPIO 0 and 1 (kIdLines' order) in a hal_gpio line.
using IdLineRoles = std::array<Role, kIdLines.size()>;
// Their names as a configuration writes them, in the same order.
using IdLineNames = std::array<std::string, kIdLines.size()>;

// The load line for the plan, without a line end: hal_pi_gpio's masks
// (MasksOf the plan) in decimal or, with `hex`, as 0x...; hal_gpio's lists
// name each line as `names` does, GPIO 0 and 1 first where `idRoles` gives
// them one, named as `idNames` does or else as the kernel whose names
// `names` are.
std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex,
                           const LineNameTable& names = KnownLineNames(Naming::Pi5),
                           const IdLineRoles& idRoles = {}, const IdLineNames* idNames = nullptr);

// The name of an ID line on the machine whose other lines `names` names.
std::string IdLineName(const IdLine& line, const LineNameTable& names);

// For hal_gpio lines written for no known machine: a warning for each line in
// use whose name in `names` a Pi 4 does not have.
void WarnPi4Names(const Plan& plan, const LineNameTable& names, Warnings& warnings);

}  // namespace pimask::drivers
