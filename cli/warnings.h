// The warnings: things the driver accepts that are probably not what the user
// meant. They go to stderr and never change the exit status.
#pragma once

#include <string_view>

#include "driver.h"
#include "outcome.h"
#include "plan.h"
#include "strtoul_reader.h"
#include "target_machine.h"

namespace pimask::cli {

// Lines in use that are risky as plain GPIO: I2C, SPI0, the serial console.
void WarnRiskyLines(const Plan& plan, Warnings& warnings);

// A parameter the load line leaves out, so the driver takes its default.
void WarnMissingParameter(Driver driver, std::string_view parameter, Warnings& warnings);

// A hal_pi_gpio mask whose text reads otherwise than it looks: empty, octal,
// wider than 32 bits, or with bits above GPIO 27, as read on `machine`.
void WarnAboutMask(std::string_view parameter, std::string_view text, const StrtoulReading& reading,
                   const TargetMachine& machine, Warnings& warnings);

// Every warning on its own line, prefixed with the program name.
std::string FormatWarnings(const Warnings& warnings);

}  // namespace pimask::cli
