// Reading a load line as its driver does: what the driver makes of each
// header line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/id_lines.h"
#include "drivers/line_names.h"
#include "drivers/load_line.h"
#include "drivers/target_machine.h"
#include "drivers/warnings.h"

namespace pimask::drivers {

struct DecodedLine {
    Driver driver = Driver::PiGpio;
    Plan plan{};
    // hal_pi_gpio: the dir mask as the driver reads it, which also holds the
    // bits of excluded lines.
    std::uint32_t dir = 0;
    // hal_gpio: each line as the load line names it (GPIO2 or SDA1); GPIOn
    // for the lines it leaves out.
    LineNameTable names = KnownLineNames(Naming::Pi5);
    // hal_gpio: a reset= list that names a line of inputs= or outputs=,
    // which adds the reset function and reset_ns; and whether it names an
    // output, the only lines the reset function changes.
    bool hasResetList = false;
    bool resetsOutputs = false;
    // hal_gpio: GPIO 0 and 1 where inputs= or outputs= names them, as named
    // there.
    struct IdLineUse {
        const IdLine* line;
        std::string name;
        Role role;
    };
    std::vector<IdLineUse> idLines;
    // hal_pi_gpio: the machine whose reading the plan is, and whether arm64
    // and armhf read the line differently (a mask wider than 32 bits).
    TargetMachine machine{};
    bool readingsDiffer = false;
};

// Throws DriverError where the driver would refuse the line or where it names
// something that is not a header line; collects the warnings. hal_gpio's
// lines may be named as on a Pi 5 or on a Pi 4. A name that no line has
// (with `machineNames`, the names of the machine the line is for: none of
// its lines) is left out, as hal_gpio built with libgpiod 2 leaves it out,
// with a warning that says what the libgpiod 1 build does; without
// `machineNames`, a name that a Pi 4 does not have is a warning.
// hal_pi_gpio's masks are read as the driver on `machine` reads them.
DecodedLine DecodeParameters(const LoadLine& line, Warnings& warnings,
                             const LineNameTable* machineNames = nullptr,
                             const TargetMachine& machine = ThisMachine());

}  // namespace pimask::drivers
