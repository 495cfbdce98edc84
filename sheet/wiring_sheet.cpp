/*
 * Builds the data of a wiring sheet from a plan, a load line or a whole configuration. Each way
 * ends in a split load line, which is decoded and handed to PinsOf for the roles and HAL pin names
 * of the header. Where there is a configuration, AddSignals then matches its links against those
 * names, so it has to run after PinsOf. A configuration with errors, or without a clear choice of
 * driver, yields a refusal instead of a sheet.
 */
#include "sheet/wiring_sheet.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/text.h"
#include "drivers/decode.h"
#include "drivers/driver_error.h"
#include "drivers/encode.h"
#include "drivers/line_list.h"
#include "drivers/load_line.h"
#include "drivers/pin_names.h"
#include "hal/hal_line.h"
#include "hal/halcmd_commands.h"
#include "halcheck/driver_uses.h"
#include "halcheck/verdict.h"
#include "sheet/sheet_date.h"

namespace pimask::sheet {

namespace {

using drivers::DecodedLine;
using drivers::Driver;
using drivers::LoadLine;
using Tokens = std::vector<std::string>;

// hal_gpio's modifiers follow its inputs and outputs.
std::span<const std::string_view> GpioModifiers() {
    // Relies on the order of the parameter names: the first two are skipped, and what remains is
    // taken as modifiers.
    return drivers::ParameterNames(Driver::Gpio).subspan(2);
}

// "loadrt DRIVER name=value ...", as the driver is handed the line.
std::string LineText(const LoadLine& line) {
    // Put together from the parsed parameters, so the spacing and quoting of the source line are
    // not kept.
    std::string text = "loadrt " + std::string(DriverName(line.driver));
    for (const drivers::Parameter& parameter : line.parameters) {
        text += " " + parameter.name + "=" + parameter.value;
    }
    return text;
}

// hal_gpio's modifiers whose lists name the line `name`: the driver applies
// them to the lines of inputs= and outputs=; reset changes outputs only.
std::vector<std::string> ModifiersOf(const LoadLine& line, std::string_view name, Role role) {
    std::vector<std::string> modifiers;
    for (const std::string_view modifier : GpioModifiers()) {
        const drivers::Parameter* parameter = line.Find(modifier);
        // An absent or empty list names no line, and reset is skipped for inputs even when it
        // lists them.
        if ((modifier == "reset" && role != Role::Output) || parameter == nullptr ||
            parameter->value.empty()) {
            continue;
        }
        const std::vector<std::string_view> items = drivers::SplitAtCommas(parameter->value);
        // Whole items are compared, so "GPIO1" does not match "GPIO17"; the name must be spelled
        // as the list spells it.
        if (std::find(items.begin(), items.end(), name) != items.end()) {
            modifiers.emplace_back(modifier);
        }
    }
    return modifiers;
}

// The pins and roles of the decoded line: the 26 lines of the window's
// columns, and for hal_gpio GPIO 0 and 1 on the ID EEPROM's pins.
WiringSheet PinsOf(const LoadLine& line, const DecodedLine& decoded) {
    WiringSheet sheet;
    sheet.driver = decoded.driver;
    sheet.loadLine = LineText(line);
    for (const HeaderPin& board : HeaderTable) {
        // Pin numbers start at 1 and the array at 0. The loop also sets `board`, which
        // IsDriverLine and the drawing use without a check.
        SheetPin& pin = sheet.pins[static_cast<std::size_t>(board.number - 1)];
        pin.board = &board;
        std::string name;
        if (const PinColumn* column = ColumnOf(board)) {
            pin.role = RoleOf(decoded.plan, *column);
            name = decoded.names[Index(*column)];
            pin.halPins = drivers::HalPinNames(decoded.driver, *column, pin.role, name);
        } else {
            // Pins outside the window's columns. The ID EEPROM's pins find their use here if the
            // line has one; supply and ground pins match nothing and keep their defaults.
            for (const DecodedLine::IdLineUse& use : decoded.idLines) {
                if (use.line->headerPin == board.number) {
                    pin.role = use.role;
                    name = use.name;
                    pin.halPins = drivers::GpioLinePins(use.name, use.role);
                }
            }
        }
        if (decoded.driver == Driver::Gpio && pin.role != Role::Unused) {
            pin.modifiers = ModifiersOf(line, name, pin.role);
        }
    }
    return sheet;
}

// The signal each pin is linked to after halcmd has run the commands: net,
// the link commands (linkpp names its signal after its first pin), and
// unlinkp and delsig, which take links away. Lines halcmd refuses link
// nothing.
std::map<std::string, std::string> LinkedSignals(const std::vector<hal::HalCommand>& commands) {
    // Replays the commands in order with the pin as key, so a later link of the same pin replaces
    // the earlier one.
    std::map<std::string, std::string> signalOf;
    for (const hal::HalCommand& command : commands) {
        if (!command.prepared.problem.empty() ||
            !hal::HalcmdProblem(command.prepared.tokens).empty()) {
            continue;
        }
        const Tokens tokens = hal::HalcmdTokens(command.prepared.tokens);
        // Each verb below reads tokens[1], so a lone verb must be left out first.
        if (tokens.size() < 2) {
            continue;
        }
        const std::string& verb = tokens[0];
        if (verb == "net") {
            // The pins follow the signal: "net x-step stepgen.0.step hal_pi_gpio.pin-11-out" links
            // both pins to x-step.
            for (std::size_t i = 2; i < tokens.size(); ++i) {
                signalOf[tokens[i]] = tokens[1];
            }
        } else if (verb == "linkps" && tokens.size() > 2) {
            signalOf[tokens[1]] = tokens[2];
        } else if (verb == "linksp" && tokens.size() > 2) {
            signalOf[tokens[2]] = tokens[1];
        } else if (verb == "linkpp" && tokens.size() > 2) {
            // "linkpp a b" gives both pins the signal "a".
            signalOf[tokens[1]] = tokens[1];
            signalOf[tokens[2]] = tokens[1];
        } else if (verb == "unlinkp") {
            signalOf.erase(tokens[1]);
        } else if (verb == "delsig") {
            // delsig names a signal, which is the map's value, so the whole map is searched; "all"
            // empties it.
            std::erase_if(signalOf, [&tokens](const auto& link) {
                return tokens[1] == "all" || link.second == tokens[1];
            });
        }
    }
    return signalOf;
}

// Links of the configuration to the sheet's pins; a link to a pin of the
// driver that the sheet's line does not create is a note.
void AddSignals(WiringSheet& sheet, const hal::Configuration& configuration) {
    // A copy to use up: links matched to a pin are erased, so whatever is left belongs to no pin
    // of the sheet.
    std::map<std::string, std::string> signalOf = LinkedSignals(configuration.commands);
    for (SheetPin& pin : sheet.pins) {
        for (const std::string& halPin : pin.halPins) {
            const auto link = signalOf.find(halPin);
            if (link != signalOf.end()) {
                // One header pin can gather several links, as when an input's plain and -in-not
                // pins go to different signals; they keep the order of halPins.
                pin.linked.push_back({link->second, halPin});
                signalOf.erase(link);
            }
        }
    }
    for (const auto& [halPin, signal] : signalOf) {
        // Leftover links to other components' pins are normal and pass without a note. The map is
        // sorted, so the notes come in order of pin name.
        if (drivers::DriverOfName(halPin)) {
            std::string note = "signal ";
            note += signal;
            note += " is linked to ";
            note += halPin;
            note += ", which this load line does not create";
            sheet.notes.push_back(std::move(note));
        }
    }
}

// [EMC]MACHINE without its outer blanks; if there is no INI, no such entry or a blank one, the
// file name serves: "/cnc/mill.ini" gives "mill.ini".
std::string MachineName(const hal::Configuration& configuration) {
    if (configuration.ini) {
        if (const std::optional<hal::IniValue> machine = configuration.ini->Find("MACHINE", "EMC");
            machine && !TrimBlanks(machine->value).empty()) {
            return std::string(TrimBlanks(machine->value));
        }
    }
    return std::filesystem::path(configuration.name).filename().string();
}

hal::Finding Refusal(const hal::Configuration& configuration, std::string message) {
    return {configuration.name, 0, hal::Severity::Error, std::move(message)};
}

}  // namespace

// GPIO 0 and 1 on the ID EEPROM's pins count as driver lines under hal_gpio alone, matching the
// idLines case in PinsOf.
bool IsDriverLine(const WiringSheet& sheet, const SheetPin& pin) {
    const HeaderPinKind kind = pin.board->kind;
    return kind == HeaderPinKind::Gpio ||
           (kind == HeaderPinKind::IdEeprom && sheet.driver == Driver::Gpio);
}

// A load line's words as halcmd reads them (nothing substituted), for the
// driver.
LoadLine SplitLine(std::string_view line) {
    const hal::PreparedLine prepared = hal::ReadLineAsWritten(line);
    // A line that cannot be read ends in a DriverError, so callers need no check of their own.
    if (!prepared.problem.empty()) {
        throw drivers::DriverError(prepared.problem + " (halcmd refuses the line)");
    }
    return drivers::LoadLineFromCommand(prepared.tokens, line);
}

WiringSheet SheetOfPlan(const Plan& plan, Driver driver, const drivers::LineNameTable& names,
                        const hal::Configuration* signalsFrom) {
    drivers::Warnings warnings;  // the plan's own, which encode shows
    // The plan is encoded and read back, so the sheet shows the pins of the very line it prints.
    const LoadLine line = SplitLine(drivers::EncodeLoadLine(plan, driver, false, names));
    WiringSheet sheet = PinsOf(line, drivers::DecodeParameters(line, warnings));
    // Without a configuration the sheet is named "plan" and carries no signals. The date is
    // today's in both cases, since the plan is drawn as it stands now.
    sheet.name = signalsFrom != nullptr ? MachineName(*signalsFrom) : "plan";
    sheet.date = Today();
    if (signalsFrom != nullptr) {
        AddSignals(sheet, *signalsFrom);
    }
    return sheet;
}

WiringSheet SheetOfLoadLine(std::string_view line, const drivers::LineNameTable* machineNames,
                            drivers::Warnings& warnings) {
    const LoadLine split = SplitLine(line);
    WiringSheet sheet = PinsOf(split, drivers::DecodeParameters(split, warnings, machineNames));
    sheet.name = "load line";
    sheet.date = Today();
    return sheet;
}

ConfigurationSheet SheetOfConfiguration(const hal::Configuration& configuration,
                                        std::optional<Driver> asked,
                                        const drivers::LineNameTable* machineNames) {
    ConfigurationSheet result;
    halcheck::VerdictRequest checkOnly;
    checkOnly.fit = false;
    if (machineNames != nullptr) {
        checkOnly.request.machineNames = *machineNames;
    }
    halcheck::Verdict verdict = halcheck::JudgeConfiguration(configuration, checkOnly);
    // Errors go to the refusal and warnings to the result, where they stay even when the sheet is
    // refused; findings of other severities are dropped.
    for (hal::Finding& finding : verdict.findings) {
        if (finding.severity == hal::Severity::Error) {
            result.refusal.findings.push_back(std::move(finding));
        } else if (finding.severity == hal::Severity::Warning) {
            result.warnings.push_back(std::move(finding));
        }
    }
    if (!result.refusal.findings.empty()) {
        return result;
    }
    const std::vector<halcheck::DriverLoad> loads = halcheck::DriverLoads(configuration.commands);
    // A set, so that a driver loaded twice counts as one choice.
    std::set<Driver> loaded;
    for (const halcheck::DriverLoad& load : loads) {
        loaded.insert(load.driver);
    }
    // Adds the message and hands back a copy of the result, whose sheet has not been filled yet;
    // each use below returns at once.
    const auto refuse = [&](std::string message) {
        result.refusal.findings.push_back(Refusal(configuration, std::move(message)));
        return result;
    };
    // Has to come before the checks that follow, which read *loaded.begin().
    if (loaded.empty()) {
        return refuse("loads neither hal_pi_gpio nor hal_gpio: there are no driver pins to draw");
    }
    if (asked && !loaded.contains(*asked)) {
        return refuse("--driver " + std::string(DriverName(*asked)) +
                      ", but the configuration does not load it: it loads " +
                      std::string(DriverName(*loaded.begin())));
    }
    // With two drivers loaded the choice is the user's; with one, that one is taken.
    if (!asked && loaded.size() > 1) {
        return refuse("loads both hal_pi_gpio and hal_gpio: name the one to draw with --driver");
    }
    const Driver driver = asked ? *asked : *loaded.begin();
    // Finds the driver's first load, which is the one drawn. The search cannot fail, because
    // `driver` is in `loaded`, which was filled from these same loads.
    const auto load = std::find_if(loads.begin(), loads.end(),
                                   [driver](const auto& each) { return each.driver == driver; });
    // Views into the load's own strings, so `loads` must stay alive and unchanged while they are
    // used.
    const std::vector<std::string_view> words(load->parameters.begin(), load->parameters.end());
    const LoadLine line = drivers::LoadLineFromWords(driver, words);
    drivers::Warnings warnings;  // check's findings hold them
    WiringSheet sheet = PinsOf(line, drivers::DecodeParameters(line, warnings, machineNames));
    sheet.name = MachineName(configuration);
    // The files' last change, not today, so an unchanged configuration gives the same date on
    // another day.
    sheet.date = ConfigurationDate(configuration);
    AddSignals(sheet, configuration);
    result.sheet = std::move(sheet);
    return result;
}

}  // namespace pimask::sheet
