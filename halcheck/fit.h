// fit: the load line whose masks or lists create exactly the pins a machine
// configuration uses.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/encode.h"
#include "drivers/id_lines.h"
#include "drivers/line_names.h"
#include "drivers/warnings.h"
#include "hal/configuration.h"
#include "hal/finding.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

// What stops fit from writing a line: a line used both ways, an --in-place
// rewrite it cannot make. The message is one sentence without a line end.
class FitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FitRequest {
    drivers::Driver driver = drivers::Driver::PiGpio;
    bool hex = false;
    // Also work out the file with its load line rewritten.
    bool inPlace = false;
    // hal_gpio: the names of the machine the line is for, when known.
    std::optional<drivers::LineNameTable> machineNames;
};

// A file's new text, for the caller to write.
struct NewFileText {
    std::string path;
    std::string contents;
    // The file's bytes as they were read and checked, which `contents` was
    // made from: the caller writes only while the file still holds them.
    std::shared_ptr<const std::string> checked;
};

struct FitResult {
    std::string line;  // the load line, without a line end
    Plan plan{};
    // hal_gpio: each line as the configuration's pins name it.
    drivers::LineNameTable names = drivers::KnownLineNames(drivers::Naming::Pi5);
    // hal_gpio: GPIO 0 and 1 (kIdLines' order), which the plan has no
    // columns for, in the role and with the name the configuration's pins
    // give them; in the line too.
    drivers::IdLineRoles idRoles{};
    drivers::IdLineNames idNames;
    // inPlace: the file with the one load line of the driver rewritten;
    // nothing when it is right already.
    std::optional<NewFileText> rewrite;
    // Why the line is not written: check refuses it (words kept from the old
    // line that it refuses). Then there is no rewrite.
    std::optional<hal::Finding> refused;
};

// Why fit writes no line for a configuration with a file that is missing:
// the pins that file may use are unknown. Nothing when none is missing.
std::optional<hal::Finding> MissingFileRefusal(const hal::Configuration& configuration);

// Lines whose -out pins are used become outputs, those whose -in pins are
// used inputs, and every other line is excluded; for hal_gpio, GPIO 0 and 1
// too, with the risky-line warning. Throws FitError for --hex
// with hal_gpio, a line used both ways or named two ways, and when inPlace
// finds no load line, several, or one that spans lines. Uses that no load
// line can create are for UncreatableUses to find first.
FitResult Fit(const FitRequest& request, const hal::Configuration& configuration,
              const DriverCommands& driverCommands, drivers::Warnings& warnings);

}  // namespace pimask::halcheck
