#include "halcheck/fit.h"

#include <array>
#include <utility>
#include <vector>

#include "core/text.h"
#include "drivers/encode.h"
#include "drivers/pin_names.h"
#include "hal/hal_line.h"
#include "halcheck/check.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

namespace {

using drivers::DescribeLine;
using drivers::Driver;
using drivers::LinePinName;
using hal::Place;

// The plan and, for hal_gpio, the names of the configuration's uses.
void FitPlan(const FitRequest& request, const hal::Configuration& configuration,
             FitResult& fitted) {
    std::array<const hal::HalCommand*, kColumnCount> firstUse{};
    for (const DriverUse& use : DriverUses(configuration.commands)) {
        if (use.kind != UseKind::NetPin && use.kind != UseKind::LinkPin &&
            use.kind != UseKind::SetPin) {
            continue;
        }
        const std::optional<LinePinName> pin = drivers::ParseLinePin(use.name);
        if (!pin || pin->driver != request.driver || pin->column == nullptr) {
            // A function's timing pin, the other driver's, or a name that
            // UncreatableUses reports.
            continue;
        }
        const PinColumn& column = *pin->column;
        const auto index = static_cast<std::size_t>(column.columnIndex);
        const Role role = RoleOf(fitted.plan, column);
        if (role != Role::Unused && role != pin->role) {
            throw FitError(Place(*use.command) + ": " + use.name + " uses " + DescribeLine(column) +
                           " as an " + std::string(RoleName(pin->role)) + ", but " +
                           Place(*firstUse[index]) + " uses it as an " +
                           std::string(RoleName(role)));
        }
        if (request.driver == Driver::Gpio) {
            const std::string& named = fitted.names[index];
            if (role != Role::Unused && named != pin->lineName) {
                throw FitError(Place(*use.command) + ": " + use.name + " names " +
                               DescribeLine(column) + " " + pin->lineName + ", but " +
                               Place(*firstUse[index]) + " names it " + named);
            }
            if (request.machineNames && (*request.machineNames)[index] != pin->lineName) {
                throw FitError(Place(*use.command) + ": " + use.name +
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
}

// The code of a line: up to its comment, without the blanks at either end.
std::pair<std::size_t, std::size_t> CodeRange(std::string_view line) {
    std::size_t end = hal::WithoutComment(line).code.size();
    const std::size_t begin = line.find_first_not_of(" \t");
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
        throw FitError("--in-place: the configuration has no 'loadrt " + driver +
                       "' line to rewrite; nothing was changed");
    }
    if (found.size() > 1) {
        std::vector<std::string> places;
        places.reserve(found.size());
        for (const DriverLoad* load : found) {
            places.push_back(Place(*load->command));
        }
        throw FitError("--in-place: the configuration loads " + driver + " " +
                       std::to_string(found.size()) + " times (" + Join(places, ", ") +
                       "), so which line to rewrite is unclear; nothing was changed");
    }
    const hal::HalCommand& command = *found.front()->command;
    if (!command.inHalFile) {
        throw FitError("--in-place: " + Place(command) +
                       " is an INI entry, which --in-place does not rewrite; nothing was changed");
    }
    if (command.firstLine != command.line) {
        throw FitError(
            "--in-place: the load line " + Place(command.path, command.firstLine) + "-" +
            std::to_string(command.line) +
            " is continued over several lines with a backslash; --in-place rewrites only a "
            "single line; nothing was changed");
    }
    return *found.front();
}

// hal_gpio's modifiers (invert=, pullup=, ...) of the line being rewritten,
// kept as they were: fit works out only which lines are inputs and outputs.
std::string KeptModifiers(const DriverLoad& load) {
    std::string kept;
    for (const std::string& parameter : load.parameters) {
        if (!parameter.starts_with("inputs=") && !parameter.starts_with("outputs=")) {
            kept += " " + parameter;
        }
    }
    return kept;
}

// The file with the load line replaced, made from the very bytes that were
// read and checked; nothing when it is the same already.
std::optional<NewFileText> RewriteLoadLine(const hal::HalCommand& command,
                                           const std::string& newLine) {
    const std::string& text = *command.fileText;
    const std::string_view line =
        std::string_view(text).substr(command.begin, command.end - command.begin);
    const auto [begin, end] = CodeRange(line);
    if (line.substr(begin, end - begin) == newLine) {
        return std::nullopt;
    }
    return NewFileText{
        command.path,
        text.substr(0, command.begin + begin) + newLine + text.substr(command.begin + end),
        command.fileText};
}

}  // namespace

FitResult Fit(const FitRequest& request, const hal::Configuration& configuration,
              drivers::Warnings& warnings) {
    if (request.hex && request.driver != Driver::PiGpio) {
        throw FitError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    FitResult result;
    FitPlan(request, configuration, result);
    drivers::WarnRiskyLines(result.plan, warnings);
    if (request.driver == Driver::Gpio && !request.machineNames) {
        drivers::WarnPi4Names(result.plan, result.names, warnings);
    }
    result.line = drivers::EncodeLoadLine(result.plan, request.driver, request.hex, result.names);
    hal::HalCommand written{{}, configuration.name};
    const DriverLoad* load = nullptr;
    const std::vector<DriverLoad> loads = DriverLoads(configuration.commands);
    if (request.inPlace) {
        load = &LoadLineToRewrite(request, loads);
        if (request.driver == Driver::Gpio) {
            result.line += KeptModifiers(*load);
        }
        written = *load->command;
    }
    // Only a line that check passes is written: the words kept from the old
    // line may be ones check refuses (an unknown parameter, a substitution
    // that finds nothing).
    written.prepared = hal::PrepareLine(result.line, configuration.lookups);
    const drivers::LineNameTable* names = request.machineNames ? &*request.machineNames : nullptr;
    if (const std::optional<std::string> error = LoadLineError(written, names)) {
        result.refused =
            hal::Finding{written.path, written.line, hal::Severity::Error,
                         "fit would write '" + result.line + "', which check refuses: " + *error};
        return result;
    }
    if (load != nullptr) {
        result.rewrite = RewriteLoadLine(*load->command, result.line);
    }
    return result;
}

}  // namespace pimask::halcheck
