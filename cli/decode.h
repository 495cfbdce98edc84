// `pimask-cli decode`: reads a load line as its driver does and shows what the
// driver makes of each header line.
#pragma once

#include <string>
#include <string_view>

#include "driver.h"
#include "outcome.h"
#include "plan.h"
#include "target_machine.h"

namespace pimask::cli {

struct DecodedLine {
    Driver driver = Driver::PiGpio;
    Plan plan{};
    // The machine whose reading the plan is, and whether arm64 and armhf read
    // the line differently (a hal_pi_gpio mask wider than 32 bits).
    TargetMachine machine;
    bool readingsDiffer = false;
};

// Throws CliError where the driver would refuse the line or where it names
// something that is not a header line; collects the warnings. The masks are
// read as the driver on `machine` reads them.
DecodedLine DecodeLoadLine(std::string_view text, Warnings& warnings,
                           const TargetMachine& machine = ThisMachine());

// The table of the 26 lines, GPIO 2 first: GPIO, header pin, role, HAL pins.
// Where the readings differ, the role column names the one it shows.
std::string PlanTable(const DecodedLine& decoded);

struct DecodeRequest {
    std::string line;
    TargetMachine machine = ThisMachine();  // --arch
};

// The decode command's stdout.
std::string Decode(const DecodeRequest& request, Warnings& warnings);

}  // namespace pimask::cli
