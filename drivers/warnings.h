// The warnings: things the driver accepts that are probably not what the user
// meant. They are collected while a line is read or written and never stop
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/strtoul_reader.h"
#include "drivers/target_machine.h"

namespace pimask::drivers {

// One sentence each, without a program name or a line end.
using Warnings = std::vector<std::string>;

// Lines in use that are risky as plain GPIO: I2C, SPI0, the serial console.
void WarnRiskyLines(const Plan& plan, Warnings& warnings);

// A mask the hal_pi_gpio line leaves out, so the driver takes its default,
// which makes lines outputs or claims lines the line does not name.
void WarnMissingParameter(Driver driver, std::string_view parameter, Warnings& warnings);

// A hal_pi_gpio mask whose text reads otherwise than it looks: empty, octal,
// wider than 32 bits, or with bits above GPIO 27, as read on `machine`.
void WarnAboutMask(std::string_view parameter, std::string_view text, const StrtoulReading& reading,
                   const TargetMachine& machine, Warnings& warnings);

}  // namespace pimask::drivers
