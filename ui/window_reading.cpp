#include "ui/window_reading.h"

#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "drivers/decode.h"
#include "drivers/driver_error.h"
#include "drivers/line_names.h"
#include "drivers/load_line.h"
#include "hal/configuration.h"
#include "hal/hal_file.h"
#include "hal/machine_settings.h"
#include "halcheck/check.h"
#include "halcheck/driver_uses.h"
#include "halcheck/fit.h"
#include "halcheck/fit_findings.h"
#include "halcheck/printable.h"
#include "ui/input_limits.h"

namespace pimask::ui {

namespace {

// A finding as check prints it: control and invisible characters written out.
std::string Shown(const hal::Finding& finding) {
    return halcheck::Printable(hal::FormatFinding(finding));
}

std::string Tokens(const std::vector<std::string>& tokens) {
    std::string line;
    for (const std::string& token : tokens) {
        line.append(line.empty() ? "" : " ").append(token);
    }
    return line;
}

LinePlan PlanOfDecoded(const drivers::DecodedLine& decoded, std::string line) {
    return {decoded.driver, decoded.plan, decoded.dir, std::move(line)};
}

// The first load line of either driver, as the driver reads it here (with
// this machine's line names where it has GPIO chips).
void ReadFirstLoadLine(const std::vector<hal::HalCommand>& commands, WindowReading& reading) {
    const std::vector<halcheck::DriverLoad> loads = halcheck::DriverLoads(commands);
    if (loads.empty()) {
        reading.ownProblem = "it holds no load line of hal_pi_gpio or hal_gpio";
        return;
    }
    const halcheck::DriverLoad& load = loads.front();
    const std::string line = Tokens(load.command->prepared.tokens);
    try {
        const std::vector<std::string_view> words(load.parameters.begin(), load.parameters.end());
        const std::optional<drivers::LineNameTable> names = drivers::MachineNames(std::nullopt);
        drivers::Warnings warnings;
        const drivers::DecodedLine decoded = drivers::DecodeParameters(
            drivers::LoadLineFromWords(load.driver, words), warnings, names ? &*names : nullptr);
        // The cells hold GPIO 2 to 27: a plan read without GPIO 0 or 1 would
        // copy a line that drops them.
        if (!decoded.idLines.empty()) {
            reading.ownProblem = line + " (" + hal::Place(*load.command) +
                                 ") uses GPIO 0 or 1 (header pins 27 and 28), which the window "
                                 "has no cells for: read it with pimask-cli decode";
            return;
        }
        reading.own = PlanOfDecoded(decoded, line);
        for (const std::string& warning : warnings) {
            reading.lineWarnings.push_back(halcheck::Printable(warning));
        }
    } catch (const drivers::DriverError& error) {
        reading.ownProblem =
            "the driver refuses " + line + " (" + hal::Place(*load.command) + "): " + error.what();
    }
}

// fit's line, or check's words for what stops it.
void Fit(const hal::Configuration& configuration, WindowReading& reading) {
    const halcheck::DriverChoice choice = halcheck::ChooseFitDriver(std::nullopt, configuration);
    if (choice.problem) {
        reading.fitProblems.push_back(Shown(*choice.problem));
        return;
    }
    for (const hal::Finding& finding : halcheck::UncreatableUses(choice.driver, configuration)) {
        reading.fitProblems.push_back(Shown(finding));
    }
    if (!reading.fitProblems.empty()) {
        return;
    }
    halcheck::FitRequest request;
    request.driver = choice.driver;
    request.machineNames = drivers::MachineNames(std::nullopt);
    try {
        drivers::Warnings warnings;
        const halcheck::FitResult fitted = halcheck::Fit(request, configuration, warnings);
        if (fitted.refused) {
            reading.fitProblems.push_back(Shown(*fitted.refused));
            return;
        }
        reading.fitted =
            LinePlan{choice.driver, fitted.plan, MasksOf(fitted.plan).dir, fitted.line};
    } catch (const halcheck::FitError& error) {
        reading.fitProblems.emplace_back(error.what());
    } catch (const drivers::DriverError& error) {
        reading.fitProblems.emplace_back(
            halcheck::Printable(error.what()));  // this machine's names
    }
}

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
        return Refused(halcheck::Printable(error.what()));
    }
    WindowReading reading;
    reading.source = halcheck::Printable(path);
    reading.isConfiguration = true;
    const hal::Configuration& configuration = configurations.front();
    const drivers::LineNameTable* names = nullptr;
    const std::optional<drivers::LineNameTable> machineNames = drivers::MachineNames(std::nullopt);
    if (machineNames) {
        names = &*machineNames;
    }
    for (const hal::Finding& finding : halcheck::CheckConfiguration(configuration, names)) {
        reading.findings.push_back(Shown(finding));
        reading.hasErrors |= finding.severity == hal::Severity::Error;
    }
    ReadFirstLoadLine(configuration.commands, reading);
    Fit(configuration, reading);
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
    ReadFirstLoadLine(hal.commands, reading);
    if (!reading.own) {
        reading.refusal = std::move(reading.ownProblem);
    }
    return reading;
}

}  // namespace pimask::ui
