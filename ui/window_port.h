// What the window makes of a parallel-port configuration: the port's
// mapping for the cells and its wiring table, and, on "移植  Port…", the
// port written exactly as `pimask-cli port` writes it (the same library
// calls: PortConfiguration, then WritePort). Plain C++, no Qt: the window
// only shows it. The port library's headers stay out of this one: Qt's
// `signals` keyword would take the name of a field of theirs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/driver.h"
#include "hal/configuration.h"
#include "ui/window_reading.h"

namespace pimask::ui {

struct WindowPort {
    std::string path;  // the configuration file, as opened (its bytes)
    drivers::Driver driver = drivers::Driver::PiGpio;
    // Why it cannot be ported to that driver, in pimask-cli port's words
    // (escaped for showing); empty when it can.
    std::string refusal;
    // The mapping as a plan for the cells, and the wiring table, heading
    // first, its cells escaped for showing.
    std::optional<LinePlan> plan;
    std::vector<std::vector<std::string>> wiring;
};

// The port of the configuration read from `path` to `driver`, with the
// names `pimask-cli port` gives hal_gpio's lines here, as it proposes it;
// nothing for a configuration that loads no hal_parport.
std::optional<WindowPort> ProposePort(const std::string& path,
                                      const hal::Configuration& configuration,
                                      drivers::Driver driver);

// Where "移植  Port…" proposes to write: the configuration's folder name
// with "-pi", beside it, as `pimask-cli port` writes without --out.
std::string DefaultPortFolder(const std::string& path);

struct WrittenPort {
    // Why nothing was written, in pimask-cli port's words (escaped); empty
    // when the port was written.
    std::string refusal;
    std::string destination;  // escaped for showing
    // check's findings on the configuration in the new folder, and whether
    // none is an error.
    std::vector<WindowReading::Finding> findings;
    bool clean = false;
    WindowPort port;  // what was written
};

// Reads the configuration at `path` again, as the window reads files,
// ports it to `driver` and writes it at `destination`, as `pimask-cli port
// --driver DRIVER --out DESTINATION PATH` does.
WrittenPort WritePortForWindow(const std::string& path, drivers::Driver driver,
                               const std::string& destination);

// What "移植  Port…" says when no parallel-port configuration was read.
WrittenPort NothingToPort();

// One line for the window's note: where the port went and check's verdict,
// or why nothing was written.
std::string PortReport(const WrittenPort& written);

// The note of a parallel-port configuration read from `source`: its port's
// mapping, in the cells now, or why it cannot be ported to the driver.
std::string ProposalNote(const WindowPort& port, const std::string& source);

// The findings window's line over the wiring table: the proposal, or, after
// "移植  Port…", PortReport.
std::string PortStatus(const WindowPort& port, const WrittenPort* written);

}  // namespace pimask::ui
