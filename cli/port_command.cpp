// port: a parallel-port configuration moved onto the Pi's header, written
// as a new folder beside the old one.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/text_table.h"
#include "drivers/encode.h"
#include "hal/machine_settings.h"
#include "port/port.h"
#include "port/wiring_table.h"
#include "port/write_folder.h"
#include "port/written_port.h"

namespace pimask::cli {

namespace {

// The command line as read, with the values still unparsed text. An option left out stays nullopt,
// which lets Port tell it from one given and fall back to a default.
struct PortArguments {
    std::string config;
    std::optional<std::string> driver;
    std::optional<std::string> names;
    std::optional<std::string> map;
    std::optional<std::string> out;
    bool dryRun = false;
};

// Sorts the words into files and options. A CliError thrown here becomes a usage error with the
// help hint, because RunPort passes this function as the parse phase.
PortArguments ParsePortArguments(CommandArguments args) {
    PortArguments parsed;
    std::vector<std::string> files;
    // Each option name is tied to the field it fills, so TakeValue writes straight into `parsed`;
    // a new option with a value needs only a row here and a field.
    const std::array<ValueOption, 4> values{{{"--driver", &parsed.driver},
                                             {"--names", &parsed.names},
                                             {"--map", &parsed.map},
                                             {"--out", &parsed.out}}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // After "--" each word is a file, even one that starts with a dash: "port -- -old.ini"
            // takes "-old.ini" as CONFIG.
            files.insert(files.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        }
        // A lone "-" counts as a file name, not as an option.
        if (!args[i].starts_with("-") || args[i] == "-") {
            files.push_back(args[i]);
            continue;
        }
        const OptionWord option = SplitOption(args[i]);
        if (TakeFlag(option, "--dry-run", parsed.dryRun)) {
            continue;
        }
        std::optional<std::string>* target = TargetOf(values, option.name);
        if (target == nullptr) {
            throw CliError("unknown option '" + args[i] + "'");
        }
        // The value may take up a further word, so the loop goes on from the index TakeValue
        // returns.
        i = TakeValue(option, args, i, *target);
    }
    // Checked after the loop, so an unknown option is reported before a missing or second CONFIG.
    if (files.size() != 1) {
        throw CliError("port needs one CONFIG: an INI file or a HAL file");
    }
    parsed.config = files.front();
    return parsed;
}

// Each changed command as diff shows a hunk: its old lines, its new ones.
std::string Changes(const port::PortResult& result) {
    std::string text;
    std::string file;
    const auto lines = [](const std::string& block, char mark) {
        std::string out;
        std::size_t at = 0;
        // An empty block gives no lines at all, so a removed command shows only its old text.
        // "a\nb" with '-' gives "-a\n-b\n". On the last line `end` is npos, and substr cuts the
        // huge length down to what is left.
        while (!block.empty() && at <= block.size()) {
            const std::size_t end = block.find('\n', at);
            out += mark + block.substr(at, end - at) + "\n";
            if (end == std::string::npos) {
                break;
            }
            at = end + 1;
        }
        return out;
    };
    for (const port::Change& change : result.changes) {
        // The file heading is written when the path differs from that of the change before, so
        // changes to one file must be adjacent to share one heading.
        if (change.path != file) {
            file = change.path;
            text.append("--- ").append(file).append("\n+++ ").append(file).append("\n");
        }
        text += "@@ line " + std::to_string(change.line) + " @@\n";
        text += lines(change.before, '-');
        text += lines(change.after, '+');
    }
    return text;
}

std::string Summary(const port::PortResult& result) {
    std::size_t removed = 0;
    for (const port::Change& change : result.changes) {
        // A change with an empty `after` is a removal. Five changes of which two are empty read "3
        // commands rewritten, 2 removed".
        removed += change.after.empty() ? 1 : 0;
    }
    std::string text = "changed: " + std::to_string(result.changes.size() - removed) +
                       " commands rewritten, " + std::to_string(removed) + " removed, in " +
                       std::to_string(result.files.size()) + " file(s); every other byte kept\n";
    for (const std::string& note : result.notes) {
        text += "note: " + note + "\n";
    }
    return text;
}

Outcome Port(const PortArguments& arguments) {
    // One path goes in, and front() below relies on at least one configuration coming back.
    const std::vector<hal::Configuration> configurations =
        hal::LoadConfigurations({arguments.config}, std::nullopt, hal::MachineSettings());
    const hal::Configuration& configuration = configurations.front();
    port::PortRequest request;
    if (arguments.driver) {
        // Option values are parsed in the work phase, so a CliError raised by them is shown
        // without the help hint.
        request.driver = ParseDriver(*arguments.driver);
    }
    drivers::Warnings warnings;
    const std::optional<drivers::LineNameTable> machineNames = ParseMachineNames(arguments.names);
    if (machineNames) {
        request.names = *machineNames;
    }
    request.map = arguments.map.value_or("");
    const std::string folder = port::ConfigurationFolder(arguments.config);
    request.folder = folder;
    const port::PortResult result = port::PortConfiguration(request, configuration);
    // Warns only for the gpio driver and only when no machine names came from --names, since
    // request.names then still holds its default. It has to follow PortConfiguration, whose result
    // supplies the plan.
    if (request.driver == drivers::Driver::Gpio && !machineNames) {
        drivers::WarnPi4Names(port::PlanOfWiring(result), request.names, warnings);
    }
    std::string out = FormatTable(port::WiringTable(result)) + "\n" + Summary(result);
    // Returns before WritePort, so a dry run writes no folder and runs no check; it shows the
    // changes instead and ends with status 0.
    if (arguments.dryRun) {
        return {out + "\n" + Changes(result), FormatWarnings(warnings), kExitOk};
    }
    const std::string destination = arguments.out.value_or(port::DefaultDestination(folder));
    const port::PortCheck check =
        port::WritePort(arguments.config, result, destination, hal::MachineSettings());
    out += "written: " + destination + "\n";
    // The word "clean" depends on the list of findings being empty, but the exit status depends on
    // check.clean; the two are tested separately. Status 1 still comes with the full text on
    // stdout, the "written:" line included.
    out += "check of the port:" + std::string(check.findings.empty() ? " clean\n" : "\n") +
           FormatFindings(check.findings);
    return {out, FormatWarnings(warnings), check.clean ? kExitOk : kExitFindings};
}

}  // namespace

// Port runs only if parsing succeeded, and its errors go through GuardData.
Outcome RunPort(CommandArguments args) {
    return RunPhases([args] { return ParsePortArguments(args); }, Port);
}

}  // namespace pimask::cli
