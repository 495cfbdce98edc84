#include "ui/window_reading.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "core/printable.h"
#include "core/text.h"
#include "drivers/decode.h"
#include "drivers/driver_error.h"
#include "drivers/line_names.h"
#include "drivers/load_line.h"
#include "hal/configuration.h"
#include "hal/hal_file.h"
#include "hal/machine_settings.h"
#include "halcheck/driver_uses.h"
#include "halcheck/verdict.h"
#include "port/port.h"
#include "ui/input_limits.h"

namespace pimask::ui {

namespace {

// A finding as check prints it: control and invisible characters written out.
std::string Shown(const hal::Finding& finding) {
    return Printable(hal::FormatFinding(finding));
}

// The names a line written for a changed plan gives each line: the read
// line's for the lines it uses, the machine's (or GPIOn) for the others.
drivers::LineNameTable NamesForChanges(const drivers::LineNameTable& read, const Plan& plan,
                                       const std::optional<drivers::LineNameTable>& machine) {
    drivers::LineNameTable names = machine.value_or(drivers::KnownLineNames(drivers::Naming::Pi5));
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) != Role::Unused) {
            names[Index(column)] = read[Index(column)];
        }
    }
    return names;
}

// The line's plan, with what a line written for a changed plan keeps of it.
LinePlan PlanOfLine(drivers::Driver driver, const Plan& plan, std::uint32_t dir, std::string line,
                    const drivers::LineNameTable& names, const halcheck::DriverLoad* load,
                    const std::optional<drivers::LineNameTable>& machine) {
    LinePlan read{driver, plan, dir, std::move(line), NamesForChanges(names, plan, machine),
                  {},     {}};
    if (load != nullptr && load->driver == drivers::Driver::Gpio) {
        const std::vector<std::string>& tokens = load->command->prepared.tokens;
        read.parameters = load->parameters;
        read.written.assign(
            tokens.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, tokens.size())),
            tokens.end());
    }
    return read;
}

// The first load line of either driver, as the driver reads it on this
// machine (`names`: the names of its GPIO chips' lines, where it has them).
void ReadFirstLoadLine(const std::vector<halcheck::DriverLoad>& loads,
                       const std::optional<drivers::LineNameTable>& names, WindowReading& reading) {
    if (loads.empty()) {
        reading.ownProblem = "it holds no load line of hal_pi_gpio or hal_gpio";
        return;
    }
    const halcheck::DriverLoad& load = loads.front();
    const std::string line = Join(load.command->prepared.tokens, " ");
    try {
        const std::vector<std::string_view> words(load.parameters.begin(), load.parameters.end());
        drivers::Warnings warnings;
        const drivers::DecodedLine decoded = drivers::DecodeParameters(
            drivers::LoadLineFromWords(load.driver, words), warnings, names ? &*names : nullptr);
        // The cells hold GPIO 2 to 27: a plan read without GPIO 0 or 1 would
        // copy a line that drops them.
        if (!decoded.idLines.empty()) {
            reading.ownProblem =
                Printable(line + " (" + hal::Place(*load.command) +
                          ") uses GPIO 0 or 1 (header pins 27 and 28), which the window "
                          "has no cells for: read it with pimask-cli decode");
            return;
        }
        reading.own = PlanOfLine(decoded.driver, decoded.plan, decoded.dir, line, decoded.names,
                                 &load, names);
        for (const std::string& warning : warnings) {
            reading.lineWarnings.push_back(Printable(warning));
        }
    } catch (const drivers::DriverError& error) {
        reading.ownProblem = Printable("the driver refuses " + line + " (" +
                                       hal::Place(*load.command) + "): " + error.what());
    }
}

// fit's plan and line, or check's words for what stops it.
void ShowFit(const halcheck::Verdict& verdict, const std::optional<drivers::LineNameTable>& names,
             WindowReading& reading) {
    const halcheck::FitVerdict& fit = verdict.fit;
    for (const hal::Finding& finding : fit.refusal) {
        reading.fitProblems.push_back(Shown(finding));
    }
    if (!fit.error.empty()) {
        reading.fitProblems.push_back(Printable(fit.error));
    }
    if (!fit.fitted) {
        return;
    }
    // The modifiers fit kept come from the first load line of its driver.
    const std::vector<halcheck::DriverLoad>& loads = verdict.commands.loads;
    const auto load = std::find_if(loads.begin(), loads.end(),
                                   [&fit](const auto& l) { return l.driver == fit.driver; });
    const halcheck::FitResult& fitted = *fit.fitted;
    // As for the file's own line: the cells would drop GPIO 0 and 1.
    if (std::any_of(fitted.idRoles.begin(), fitted.idRoles.end(),
                    [](Role role) { return role != Role::Unused; })) {
        reading.fitProblems.push_back(
            Printable("fit's line " + fitted.line +
                      " uses GPIO 0 or 1 (header pins 27 and 28), which the window has no cells "
                      "for: write it with pimask-cli fit"));
        return;
    }
    reading.fitted = PlanOfLine(fit.driver, fitted.plan, MasksOf(fitted.plan).dir, fitted.line,
                                fitted.names, load == loads.end() ? nullptr : &*load, names);
}

// The other fields keep their defaults, so a refused reading carries no plan, findings or source.
WindowReading Refused(std::string why) {
    WindowReading reading;
    reading.refusal = std::move(why);
    return reading;
}

}  // namespace

WindowReading ReadFileForWindow(const std::string& path) {
    std::vector<hal::Configuration> configurations;
    try {
        configurations = hal::LoadConfigurations({path}, std::nullopt, WindowLoadSettings(path));
    } catch (const hal::ReadError& error) {
        // The message names the file as it was given.
        return Refused(Printable(error.what()));
    }
    WindowReading reading;
    reading.source = Printable(path);
    reading.path = path;
    reading.isConfiguration = true;
    // Read once: only a machine with GPIO chips has them.
    halcheck::VerdictRequest request;
    request.request.machineNames = drivers::MachineNames(std::nullopt);
    const halcheck::Verdict verdict = halcheck::JudgeConfiguration(configurations.front(), request);
    for (const hal::Finding& finding : verdict.findings) {
        reading.findings.push_back({Shown(finding), finding.severity});
    }
    reading.hasErrors = verdict.hasErrors;
    ReadFirstLoadLine(verdict.commands.loads, request.request.machineNames, reading);
    ShowFit(verdict, request.request.machineNames, reading);
    // Kept for the wiring sheet, moved: a large configuration is not copied.
    reading.configuration =
        std::make_shared<const hal::Configuration>(std::move(configurations.front()));
    return reading;
}

WindowReading ReadTextForWindow(std::string_view text) {
    if (std::optional<std::string> refusal = RefusalOfText(text)) {
        return Refused(std::move(*refusal));
    }
    // $VAR from the process environment, each looked up once and kept while
    // the text is read.
    std::map<std::string, std::optional<std::string>> seen;
    const hal::LoadSettings settings = hal::MachineSettings();
    hal::Lookups lookups;
    lookups.environment = [&seen, &settings](const std::string& name) -> const std::string* {
        const auto found = seen.try_emplace(name, settings.environment(name)).first;
        return found->second ? &*found->second : nullptr;
    };
    // Findings would name the text's lines as "text:LINE".
    const hal::HalText hal = hal::ReadHalText(text, "text", lookups, hal::ReadMode::TopLevel);
    WindowReading reading;
    ReadFirstLoadLine(halcheck::DriverLoads(hal.commands), drivers::MachineNames(std::nullopt),
                      reading);
    if (!reading.own) {
        reading.refusal = std::move(reading.ownProblem);
        // A port copies the configuration's folder, which a text has not.
        if (port::LoadsParport(hal.commands)) {
            reading.refusal =
                "the text loads hal_parport: a parallel-port configuration is ported from its "
                "files, so open its INI or HAL file (打开  Open…)";
        }
    }
    return reading;
}

}  // namespace pimask::ui
