// `pimask-cli decode`: reads a load line as its driver does and shows what the
// driver makes of each header line.
#pragma once

#include <string>
#include <string_view>

#include "driver.h"
#include "outcome.h"
#include "plan.h"

namespace pimask::cli {

struct DecodedLine {
    Driver driver;
    Plan plan;
};

// Throws CliError where the driver would refuse the line or where it names
// something that is not a header line; collects the warnings.
DecodedLine DecodeLoadLine(std::string_view text, Warnings& warnings);

// The table of the 26 lines, GPIO 2 first: GPIO, header pin, role, HAL pins.
std::string PlanTable(const DecodedLine& decoded);

// The decode command's stdout.
std::string Decode(std::string_view line, Warnings& warnings);

}  // namespace pimask::cli
