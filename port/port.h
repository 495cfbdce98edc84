// Porting a parallel-port configuration to the Pi's header: the hal_parport
// load line replaced by a GPIO driver's, every use of parport.N.* renamed,
// inversion and doublestep's reset kept where the driver can keep them.
// The new file texts are values; nothing is written here.
#pragma once

#include <string>
#include <vector>

#include "core/pin_table.h"
#include "drivers/driver.h"
#include "drivers/line_names.h"
#include "hal/configuration.h"
#include "port/mapping.h"
#include "port/parport_config.h"

namespace pimask::port {

struct PortRequest {
    drivers::Driver driver = drivers::Driver::PiGpio;
    // hal_gpio: the names its load line and pins give the lines.
    drivers::LineNameTable names = drivers::KnownLineNames(drivers::Naming::Pi5);
    std::string map;  // --map, empty for the proposal alone
    // The configuration's folder: a file outside it that would change
    // cannot be ported with it.
    std::string folder;
};

struct WiringRow {
    PortPin pin;
    const PinColumn* column = nullptr;
    Direction direction = Direction::Output;
    bool inverted = false;  // -out-invert 1, or the -in-not pin in use
    std::string signals;    // the signals it carries, comma-separated
};

// One changed command: where it was, its text before and after (several
// lines, or nothing when it is removed).
struct Change {
    std::string path;
    int line = 0;
    std::string before;
    std::string after;
};

struct PortedFile {
    std::string path;  // as the configuration read it
    std::string contents;
};

struct PortResult {
    std::vector<WiringRow> wiring;  // in DB25 order
    // The driver's load line the port writes, with hal_gpio's invert= and
    // reset=.
    std::string loadLine;
    std::vector<PortedFile> files;   // the HAL files that change
    std::vector<Change> changes;     // in file order
    std::vector<std::string> notes;  // risky lines used, lines removed
};

// Whether the commands (a configuration's, or a text's) load hal_parport:
// one to port.
bool LoadsParport(const std::vector<hal::HalCommand>& commands);

// Throws PortError, with the reason, for a configuration check refuses,
// one without a hal_parport load line or with a GPIO driver already, a
// parport name hal_parport does not create with its cfg=, a feature the
// driver has no equivalent for, a use the rewrite cannot follow, and for a
// --map or a pin count that does not fit the header.
PortResult PortConfiguration(const PortRequest& request, const hal::Configuration& configuration);

}  // namespace pimask::port
