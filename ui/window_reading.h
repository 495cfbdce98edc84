// What the window makes of a file or a text the user opens: the plan of its
// load line as the driver reads it on this machine, and, for a machine
// configuration, check's findings and fit's line. Plain C++, no Qt: the
// window only shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/line_names.h"
#include "hal/configuration.h"
#include "hal/finding.h"

namespace pimask::ui {

// A load line's plan, ready for the cells.
struct LinePlan {
    drivers::Driver driver = drivers::Driver::PiGpio;
    Plan plan{};
    // hal_pi_gpio: the dir mask as the driver read it. Its bits of excluded
    // lines go into their dir cells too, so that "结果" gives back the masks
    // the line had wherever the plan allows.
    std::uint32_t dir = 0;
    // The line as halcmd reads it (fit's line for fit's plan): what "结果"
    // writes for hal_gpio while the cells hold this plan.
    std::string line;
    // hal_gpio: each line as `line` names it, the machine's name (or GPIOn)
    // for a line it leaves out; and its words after the driver name, as
    // rtapi_app gets them and as halcmd read them. A line written for a plan
    // changed in the cells keeps these names and `line`'s modifiers.
    drivers::LineNameTable names = drivers::KnownLineNames(drivers::Naming::Pi5);
    std::vector<std::string> parameters;
    std::vector<std::string> written;
};

struct WindowReading {
    // Why nothing was read, one sentence; empty when something was.
    std::string refusal;
    // Where the text came from: the file's path, escaped as check's findings
    // are (a name may hold any byte), or empty for a text.
    std::string source;
    // The file's path as it was given (its bytes), or empty for a text.
    std::string path;
    std::optional<LinePlan> own;
    // Why the load line gives no plan (the driver would refuse it), or that
    // there is none; empty when `own` holds one. Like every text here meant
    // for showing, its control and invisible characters are written out
    // (Printable); a line of a LinePlan is the line itself.
    std::string ownProblem;
    // What decode warns of for that line, one sentence each, as it prints
    // them. A configuration's findings hold these too.
    std::vector<std::string> lineWarnings;
    // A configuration read from a file: check's findings, one line each as
    // check prints them, each with its severity, and whether one is an error.
    bool isConfiguration = false;
    struct Finding {
        std::string text;
        hal::Severity severity = hal::Severity::Note;
    };
    std::vector<Finding> findings;
    bool hasErrors = false;
    // fit's plan and line, or the lines that say why fit writes none, as
    // pimask-cli says it.
    std::optional<LinePlan> fitted;
    std::vector<std::string> fitProblems;
    // The configuration as it was read and checked, for the wiring sheet's
    // signals.
    std::shared_ptr<const hal::Configuration> configuration;
};

// An INI file, or a HAL file, read exactly as check and fit read it.
WindowReading ReadFileForWindow(const std::string& path);

// A load line, or a HAL text holding one (what the clipboard or a drop
// brings); its first load line of either driver is read.
WindowReading ReadTextForWindow(std::string_view text);

}  // namespace pimask::ui
