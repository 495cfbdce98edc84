/*
 * Turns the pin uses of a parsed machine configuration into a load line for one driver, the
 * listing of its pins and, on request, the new text of the file that holds the old line. Fit runs
 * the steps in order: FitPlan collects a role and a line name for each column in use, the plan is
 * encoded, and only then is the existing load line looked up and the file text rebuilt. A conflict
 * ends the run with a CliError, so no partial result comes back. Nothing here writes to disk; the
 * rewrite is handed to the caller.
 */
#include "hal_fit.h"

#include <algorithm>

#include "driver_pins.h"
#include "encode.h"
#include "hal_uses.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

std::string Where(const hal::HalCommand& command) {
    return command.path + ":" + std::to_string(command.line);
}

// Plan and names are both indexed by columnIndex. The names start as the Pi 5 table, so a column
// that no use has named keeps its default there.
struct FittedLine {
    Plan plan{};
    LineNameTable names = KnownLineNames(Naming::Pi5);
};

FittedLine FitPlan(const FitRequest& request, const hal::Configuration& configuration) {
    FittedLine fitted;
    // The command that first used each column, kept so that a conflict can report both places. It
    // is set while the role is still Unused, so a later use that finds a role also finds a command
    // here.
    std::array<const hal::HalCommand*, kColumnCount> firstUse{};
    for (const DriverUse& use : DriverUses(configuration.commands)) {
        if (use.kind != UseKind::NetPin && use.kind != UseKind::LinkPin &&
            use.kind != UseKind::SetPin) {
            continue;
        }
        const std::optional<LinePinName> pin = ParseLinePin(use.name);
        if (!pin || pin->driver != request.driver || pin->column == nullptr) {
            // A function's timing pin, the other driver's, or a name that
            // UncreatableUses reports.
            continue;
        }
        const PinColumn& column = *pin->column;
        const auto index = static_cast<std::size_t>(column.columnIndex);
        const Role role = RoleOf(fitted.plan, column);
        // A second use in the same role passes, so one pin may appear in several commands. An -in
        // use followed by an -out use of the same column throws.
        if (role != Role::Unused && role != pin->role) {
            throw CliError(Where(*use.command) + ": " + use.name + " uses " + DescribeLine(column) +
                           " as an " + std::string(RoleName(pin->role)) + ", but " +
                           Where(*firstUse[index]) + " uses it as an " +
                           std::string(RoleName(role)));
        }
        if (request.driver == Driver::Gpio) {
            const std::string& named = fitted.names[index];
            // Names are compared only once the column has a role: before that the table holds its
            // default, not a name from the configuration. One load line cannot call the same
            // column both GPIO2 and SDA1.
            if (role != Role::Unused && named != pin->lineName) {
                throw CliError(Where(*use.command) + ": " + use.name + " names " +
                               DescribeLine(column) + " " + pin->lineName + ", but " +
                               Where(*firstUse[index]) + " names it " + named);
            }
            if (request.machineNames && (*request.machineNames)[index] != pin->lineName) {
                throw CliError(Where(*use.command) + ": " + use.name +
                               ": the machine's line names (--names, or its GPIO chips) call " +
                               DescribeLine(column) + " " + (*request.machineNames)[index]);
            }
            fitted.names[index] = pin->lineName;
        }
        if (role == Role::Unused) {
            firstUse[index] = use.command;
        }
        fitted.plan[index] = pin->role;
    }
    return fitted;
}

// The code of a line: up to its comment, without the blanks at either end.
std::pair<std::size_t, std::size_t> CodeRange(std::string_view line) {
    std::size_t end = line.size();
    // The quote character that is open, or 0. A '#' inside quotes does not start a comment, and
    // only the character that opened a quote closes it.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (quote != 0) {
            quote = line[i] == quote ? '\0' : quote;
        } else if (line[i] == '\'' || line[i] == '"') {
            quote = line[i];
        } else if (line[i] == '#') {
            end = i;
            break;
        }
    }
    const std::size_t begin = line.find_first_not_of(" \t");
    // For "  loadrt hal_gpio inputs=GPIO2  # in" the '#' is at 32 and the result is {2, 30}. A
    // '\r' before the line end stays outside the range too, so the rewrite keeps it.
    while (end > begin &&
           (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) {
        --end;
    }
    return {begin, end};
}

// The one load line of the driver that --in-place may rewrite.
const DriverLoad& LoadLineToRewrite(const FitRequest& request,
                                    const std::vector<DriverLoad>& loads) {
    const std::string driver(DriverName(request.driver));
    std::vector<const DriverLoad*> found;
    for (const DriverLoad& load : loads) {
        if (load.driver == request.driver) {
            found.push_back(&load);
        }
    }
    if (found.empty()) {
        throw CliError("--in-place: the configuration has no 'loadrt " + driver +
                       "' line to rewrite; nothing was changed");
    }
    if (found.size() > 1) {
        std::vector<std::string> places;
        places.reserve(found.size());
        for (const DriverLoad* load : found) {
            places.push_back(Where(*load->command));
        }
        throw CliError("--in-place: the configuration loads " + driver + " " +
                       std::to_string(found.size()) + " times (" + Join(places, ", ") +
                       "), so which line to rewrite is unclear; nothing was changed");
    }
    const hal::HalCommand& command = *found.front()->command;
    if (!command.inHalFile) {
        throw CliError("--in-place: " + Where(command) +
                       " is an INI entry, which --in-place does not rewrite; nothing was changed");
    }
    if (command.firstLine != command.line) {
        throw CliError(
            "--in-place: the load line " + command.path + ":" + std::to_string(command.firstLine) +
            "-" + std::to_string(command.line) +
            " is continued over several lines with a backslash; --in-place rewrites only a "
            "single line; nothing was changed");
    }
    // The result refers to an element of `loads`, so the caller must keep that vector alive while
    // using it.
    return *found.front();
}

// hal_gpio's modifiers (invert=, pullup=, ...) of the line being rewritten,
// kept as they were: fit works out only which lines are inputs and outputs.
std::string KeptModifiers(const DriverLoad& load) {
    std::string kept;
    for (const std::string& parameter : load.parameters) {
        if (!parameter.starts_with("inputs=") && !parameter.starts_with("outputs=")) {
            // The blank in front lets the result be appended straight to the encoded line, with
            // the modifiers in their old order.
            kept += " " + parameter;
        }
    }
    return kept;
}

// The file with the load line replaced; nothing when it is the same already.
std::optional<FileRewrite> RewriteLoadLine(const hal::HalCommand& command,
                                           const std::string& newLine) {
    const std::string text = hal::ReadWholeFile(command.path);
    // The offsets were taken when the configuration was read, and the file has now been read
    // again. They must still lie inside the text, and the code found there must still begin with
    // loadrt.
    if (command.end > text.size()) {
        throw CliError("--in-place: " + command.path + " changed while it was read");
    }
    const std::string_view line =
        std::string_view(text).substr(command.begin, command.end - command.begin);
    const auto [begin, end] = CodeRange(line);
    if (!line.substr(begin).starts_with("loadrt")) {
        throw CliError("--in-place: " + command.path + " changed while it was read");
    }
    // Compared as text: another order of parameters or an extra blank between them counts as a
    // change, while indentation and a trailing comment do not.
    if (line.substr(begin, end - begin) == newLine) {
        return std::nullopt;
    }
    // begin and end count from the start of the line, so command.begin is added to get offsets in
    // the file. Everything outside the code, the comment included, is copied as it was.
    return FileRewrite{command.path, text.substr(0, command.begin + begin) + newLine +
                                         text.substr(command.begin + end)};
}

}  // namespace

FitResult Fit(const FitRequest& request, const hal::Configuration& configuration,
              Warnings& warnings) {
    if (request.hex && request.driver != Driver::PiGpio) {
        throw CliError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    const FittedLine fitted = FitPlan(request, configuration);
    WarnRiskyLines(fitted.plan, warnings);
    // Given a machine's table, FitPlan has already refused each name that differs from it. Without
    // one, a name that a Pi 4 does not use can only be warned about.
    if (request.driver == Driver::Gpio && !request.machineNames) {
        for (const PinColumn& column : PinTable) {
            if (RoleOf(fitted.plan, column) == Role::Unused) {
                continue;
            }
            if (std::optional<std::string> warning =
                    Pi4NameWarning(fitted.names[column.columnIndex])) {
                warnings.push_back(std::move(*warning));
            }
        }
    }
    std::string line = EncodeLoadLine(fitted.plan, request.driver, request.hex, fitted.names);
    FitResult result;
    if (request.inPlace) {
        // `load` refers into this vector until the rewrite is built, so it has to be a named
        // local.
        const std::vector<DriverLoad> loads = DriverLoads(configuration.commands);
        const DriverLoad& load = LoadLineToRewrite(request, loads);
        if (request.driver == Driver::Gpio) {
            // Added before the rewrite and the output are built, so stdout shows the very line the
            // file gets.
            line += KeptModifiers(load);
        }
        result.rewrite = RewriteLoadLine(*load.command, line);
    }
    result.out = line + "\n\n" + PinListing(fitted.plan, request.driver, fitted.names);
    return result;
}

}  // namespace pimask::cli
