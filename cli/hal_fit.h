// `pimask-cli fit`: the load line whose masks create exactly the pins a
// machine configuration uses.
#pragma once

#include <optional>
#include <string>

#include "driver.h"
#include "hal/configuration.h"
#include "line_names.h"
#include "outcome.h"

namespace pimask::cli {

struct FitRequest {
    Driver driver = Driver::PiGpio;
    bool hex = false;
    bool inPlace = false;
    // hal_gpio: the names of the machine the line is for, when known.
    std::optional<LineNameTable> machineNames;
};

struct FitResult {
    std::string out;                     // stdout
    std::optional<FileRewrite> rewrite;  // --in-place: the file with its new load line
};

// The fit command's stdout, printed as encode prints its line and pins:
// lines whose -out pins are used become outputs, those whose -in pins are
// used inputs, and every other line is excluded. With inPlace, also the file
// with the one load line of the driver rewritten (nothing when it is right
// already). Throws CliError for a line used both ways, and when --in-place
// finds no load line, several, or one that spans lines. Uses that no load
// line can create are for UncreatableUses to find first.
FitResult Fit(const FitRequest& request, const hal::Configuration& configuration,
              Warnings& warnings);

}  // namespace pimask::cli
