// The tables encode, decode and fit print about a plan.
#pragma once

#include <string>

#include "core/plan.h"
#include "drivers/decode.h"
#include "drivers/driver.h"
#include "drivers/encode.h"
#include "drivers/line_names.h"

namespace pimask::cli {

// The HAL pins of the plan, one line each in GPIO order: pin, GPIO, header
// pin, role; hal_gpio's GPIO 0 and 1 first where `idRoles` gives them one,
// named as `idNames` does or else as the kernel whose names `names` are.
std::string PinListing(const Plan& plan, drivers::Driver driver,
                       const drivers::LineNameTable& names,
                       const drivers::IdLineRoles& idRoles = {},
                       const drivers::IdLineNames* idNames = nullptr);

// The table of the 26 lines, GPIO 2 first: GPIO, header pin, role, HAL pins.
// Where the readings differ, the role column names the one it shows.
std::string PlanTable(const drivers::DecodedLine& decoded);

}  // namespace pimask::cli
