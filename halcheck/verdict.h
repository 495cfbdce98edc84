// The whole of what check and fit make of one configuration, worked out
// once per reading: the terminal and the window only present it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/driver.h"
#include "drivers/warnings.h"
#include "hal/configuration.h"
#include "hal/finding.h"
#include "halcheck/driver_uses.h"
#include "halcheck/fit.h"

namespace pimask::halcheck {

struct VerdictRequest {
    bool check = true;  // check's findings
    bool fit = true;    // fit's line
    // fit's --driver: the driver to fit, else the one the configuration
    // loads or uses.
    std::optional<drivers::Driver> driver;
    // How fit writes its line; its driver is the one chosen. Its machine
    // names are check's too.
    FitRequest request;
};

struct FitVerdict {
    // The driver fit writes the line for, where one could be chosen (where
    // `refusal` is no finding of the choice).
    drivers::Driver driver = drivers::Driver::PiGpio;
    // Why fit writes no line, as check words it: a file that is missing
    // where no driver could be chosen, no driver to fit, the uses no load
    // line can create, or check's refusal of the line fit would write.
    std::vector<hal::Finding> refusal;
    // Or the sentence of what else stops it: a line used both ways, an
    // --in-place rewrite it cannot make, a line name of the machine's that
    // hal_gpio cannot take.
    std::string error;
    // fit's line, when nothing stops it, with its warnings.
    std::optional<FitResult> fitted;
    drivers::Warnings warnings;
};

struct Verdict {
    // The configuration's loads and uses of both drivers; they point into
    // the configuration.
    DriverCommands commands;
    // check's findings, in its order, each with its severity.
    std::vector<hal::Finding> findings;
    bool hasErrors = false;
    FitVerdict fit;
};

Verdict JudgeConfiguration(const hal::Configuration& configuration, const VerdictRequest& request);

}  // namespace pimask::halcheck
