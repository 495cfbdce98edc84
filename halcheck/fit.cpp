/*
 * Works out the load line that a configuration's pin uses call for and, for an in-place request,
 * the new text of the one file that has to change. Fit gathers the uses into a plan of roles, with
 * line names beside it for hal_gpio, encodes the plan, adds the modifiers kept from the driver's
 * first load line and puts the result through check's LoadLineError. Contradictory uses and lines
 * that cannot be rewritten throw FitError; a missing file or a line check refuses comes back in
 * `refused`. The new text is returned to the caller, not written here.
 */
#include "halcheck/fit.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "core/text.h"
#include "drivers/encode.h"
#include "drivers/gpio_modifiers.h"
#include "drivers/id_lines.h"
#include "drivers/load_line.h"
#include "drivers/pin_names.h"
#include "hal/hal_line.h"
#include "halcheck/check.h"
#include "halcheck/driver_uses.h"
#include "halcheck/load_line_references.h"
#include "halcheck/pin_problems.h"

namespace pimask::halcheck {

namespace {

using drivers::DescribeLine;
using drivers::Driver;
using drivers::LinePinName;
using hal::Place;

// hal_gpio's GPIO 0 and 1, which have no column of the plan: their roles and
// names go into the result beside it. Whether the use names one.
bool FitIdLine(const FitRequest& request, const DriverUse& use,
               const std::optional<LinePinName>& pin,
               std::array<const hal::HalCommand*, drivers::kIdLines.size()>& firstUse,
               FitResult& fitted) {
    // A null column is what sets GPIO 0 and 1 apart from the lines of the plan. Returning false
    // hands the use back to FitPlan, which fits it to a column or skips it; true means it is dealt
    // with.
    if (!pin || request.driver != Driver::Gpio || pin->driver != Driver::Gpio ||
        pin->column != nullptr) {
        return false;
    }
    const drivers::LineNameTable* machineNames =
        request.machineNames ? &*request.machineNames : nullptr;
    const drivers::IdLine* idLine = drivers::IdLineByName(pin->lineName, machineNames);
    // The name is looked up again without the machine's table to tell a wrong name from an unknown
    // one. A hit in the second lookup alone means the name fits one of these lines, but this
    // machine calls it something else. With no machine table both lookups are the same, so the
    // second finds nothing either and `machineNames` is not dereferenced while null.
    if (idLine == nullptr) {
        if (const drivers::IdLine* named = drivers::IdLineByName(pin->lineName, nullptr)) {
            throw FitError(Place(*use.command) + ": " + use.name +
                           ": the machine's line names (--names, or its GPIO chips) call " +
                           drivers::DescribeIdLine(*named) + " " +
                           drivers::IdLineName(*named, *machineNames));
        }
        return false;
    }
    // This works because IdLineByName points into kIdLines itself; a pointer to a copy would break
    // the subtraction. The one index serves idRoles, idNames and firstUse alike.
    const auto index = static_cast<std::size_t>(idLine - drivers::kIdLines.data());
    const Role role = fitted.idRoles[index];
    // The first use settles the line's role and name and is remembered for the messages. Later
    // uses must agree with it in both, or one of the two errors below is thrown.
    if (role == Role::Unused) {
        fitted.idRoles[index] = pin->role;
        fitted.idNames[index] = pin->lineName;
        firstUse[index] = use.command;
        return true;
    }
    const std::string line = drivers::DescribeIdLine(*idLine);
    if (role != pin->role) {
        throw FitError(Place(*use.command) + ": " + use.name + " uses " + line + " as an " +
                       std::string(RoleName(pin->role)) + ", but " + Place(*firstUse[index]) +
                       " uses it as an " + std::string(RoleName(role)));
    }
    if (fitted.idNames[index] != pin->lineName) {
        throw FitError(Place(*use.command) + ": " + use.name + " names " + line + " " +
                       pin->lineName + ", but " + Place(*firstUse[index]) + " names it " +
                       fitted.idNames[index]);
    }
    return true;
}

// The plan and, for hal_gpio, the names of the configuration's uses.
void FitPlan(const FitRequest& request, const DriverCommands& driverCommands, FitResult& fitted) {
    // Filled in step with the roles, so that a conflict can name the earlier command. An entry
    // stays null until its line has a role, and must not be dereferenced before.
    std::array<const hal::HalCommand*, kColumnCount> firstUse{};
    std::array<const hal::HalCommand*, drivers::kIdLines.size()> firstIdUse{};
    for (const DriverUse& use : driverCommands.uses) {
        // These kinds need the name to exist as a pin or parameter. Names used as signals or
        // functions say nothing about a line's role.
        if (use.kind != UseKind::NetPin && use.kind != UseKind::LinkPin &&
            use.kind != UseKind::SetPin) {
            continue;
        }
        const std::optional<LinePinName> pin = drivers::ParseLinePin(use.name);
        if (FitIdLine(request, use, pin, firstIdUse, fitted)) {
            continue;
        }
        if (!pin || pin->driver != request.driver || pin->column == nullptr) {
            // A function's timing pin, the other driver's, or a name that
            // UncreatableUses reports.
            continue;
        }
        const PinColumn& column = *pin->column;
        const auto index = static_cast<std::size_t>(column.columnIndex);
        const Role role = RoleOf(fitted.plan, column);
        // What earlier uses settled for this column, put in the form of a pin so that
        // ConflictWords can set the two side by side. For the first use of a column the role is
        // still Unused, and the test below passes it by.
        const LinePinName first{request.driver, &column, role, fitted.names[index], 0};
        // Two uses of one line as an input agree, but an input followed by an output is a
        // conflict. For hal_gpio the same role under a second name is one too; for hal_pi_gpio the
        // names are not compared.
        if (role != Role::Unused && (role != pin->role || (request.driver == Driver::Gpio &&
                                                           first.lineName != pin->lineName))) {
            throw FitError(Place(*use.command) + ": " +
                           ConflictWords(use.name, *pin, Place(*firstUse[index]), first));
        }
        if (request.driver == Driver::Gpio) {
            if (request.machineNames && (*request.machineNames)[index] != pin->lineName) {
                throw FitError(Place(*use.command) + ": " + use.name +
                               ": the machine's line names (--names, or its GPIO chips) call " +
                               DescribeLine(column) + " " + (*request.machineNames)[index]);
            }
            fitted.names[index] = pin->lineName;
        }
        // Tested with the role from before this use, so firstUse keeps the earliest command.
        // Setting the plan again on a later use changes nothing, as a different role has already
        // thrown.
        if (role == Role::Unused) {
            firstUse[index] = use.command;
        }
        fitted.plan[index] = pin->role;
    }
}

// Runs once after all uses are gathered, so a line used by several commands is warned about once
// and not for each use.
void WarnIdLines(const FitResult& fitted, drivers::Warnings& warnings) {
    for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
        if (fitted.idRoles[i] != Role::Unused) {
            drivers::WarnIdLine(drivers::kIdLines[i], fitted.idRoles[i], warnings);
        }
    }
}

// For a line written for no known machine: GPIO 0 or 1 named as on a Pi 5.
void WarnIdLinePi4Names(const FitResult& fitted, drivers::Warnings& warnings) {
    for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
        if (fitted.idRoles[i] == Role::Unused) {
            continue;
        }
        if (std::optional<std::string> warning =
                drivers::IdLinePi4NameWarning(drivers::kIdLines[i], fitted.idNames[i])) {
            warnings.push_back(std::move(*warning));
        }
    }
}

// The plan has no columns for these lines, so KeptGpioModifiers has to be given their names
// separately, or it could not tell that they are in use.
std::vector<std::string> UsedIdLineNames(const FitResult& fitted) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
        if (fitted.idRoles[i] != Role::Unused) {
            names.push_back(fitted.idNames[i]);
        }
    }
    return names;
}

// The code of a line: up to its comment, without the blanks at either end.
std::pair<std::size_t, std::size_t> CodeRange(std::string_view line) {
    // The result is a half-open range of offsets into `line`. For "  loadrt x  # old" the code
    // before the comment is 12 characters long, and dropping the two blanks at its end gives 2 and
    // 10. The line must hold some code: for nothing but blanks, `begin` would be npos.
    std::size_t end = hal::WithoutComment(line).code.size();
    const std::size_t begin = line.find_first_not_of(" \t");
    while (end > begin &&
           (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) {
        --end;
    }
    return {begin, end};
}

// Whether the line from `begin` is longer than halcmd reads at once (its line
// end counted), so that halcmd reads it as several lines.
bool ReadInPieces(std::string_view text, std::size_t begin) {
    // With its line end counted, a line of kHalcmdLineLimit - 1 characters just fits and one more
    // is too long. The comment at the end of a line counts as well, since the measure runs to the
    // line end and not to the end of the code.
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    return end - begin > hal::kHalcmdLineLimit;
}

std::string TooLongForHalcmd() {
    return "longer than the " + std::to_string(hal::kHalcmdLineLimit - 1) +
           " characters halcmd reads as one line";
}

// The one load line of the driver that --in-place may rewrite.
const DriverLoad& LoadLineToRewrite(const FitRequest& request,
                                    const std::vector<DriverLoad>& loads) {
    // Returns a reference into `loads`, so the caller must keep that vector. The order of the
    // tests matters: the number of load lines is settled first, then that the line is in a HAL
    // file, and after that its file text and offsets are read.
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
    // halcmd reads nothing of a line after a NUL byte, so rewriting the line
    // would either drop those bytes or let halcmd see them.
    if (std::string_view(*command.fileText)
            .substr(command.begin, command.end - command.begin)
            .find('\0') != std::string_view::npos) {
        throw FitError("--in-place: the load line " + Place(command) +
                       " holds a NUL byte, after which halcmd reads nothing of the line; "
                       "--in-place does not rewrite such a line; nothing was changed");
    }
    // A rewrite changes the line's length, and with it where halcmd cuts it.
    if (command.piece > 0 || ReadInPieces(*command.fileText, command.begin)) {
        throw FitError("--in-place: the line " + Place(command) + " is " + TooLongForHalcmd() +
                       ", which --in-place does not rewrite; nothing was changed");
    }
    return *found.front();
}

// The file with the load line replaced, made from the very bytes that were
// read and checked; nothing when it is the same already.
std::optional<NewFileText> RewriteLoadLine(const hal::HalCommand& command,
                                           const std::string& newLine) {
    const std::string& text = *command.fileText;
    const std::string_view line =
        std::string_view(text).substr(command.begin, command.end - command.begin);
    // These offsets count from the start of the line, so command.begin is added to cut the whole
    // file's text. The indent, the blanks after the code, a comment and a carriage return lie
    // outside the range and stay as they were.
    const auto [begin, end] = CodeRange(line);
    if (line.substr(begin, end - begin) == newLine) {
        return std::nullopt;
    }
    NewFileText rewritten{
        command.path,
        text.substr(0, command.begin + begin) + newLine + text.substr(command.begin + end),
        command.fileText};
    // The line still starts at command.begin, because nothing before it changed. It was short
    // enough when LoadLineToRewrite tested it, but longer parameters in front of a kept comment
    // can push it over the limit.
    if (ReadInPieces(rewritten.contents, command.begin)) {
        throw FitError("--in-place: the fitted line would make " + Place(command) + " " +
                       TooLongForHalcmd() + "; nothing was changed");
    }
    return rewritten;
}

}  // namespace

// One missing file is enough to refuse, so just the first is reported, at the place its own
// finding gives.
std::optional<hal::Finding> MissingFileRefusal(const hal::Configuration& configuration) {
    if (configuration.missingFiles.empty()) {
        return std::nullopt;
    }
    const hal::Finding& missing = configuration.missingFiles.front();
    return hal::Finding{
        missing.path, missing.line, hal::Severity::Error,
        "a file that is not there may use pins, so fit cannot tell which the line needs: " +
            missing.message};
}

FitResult Fit(const FitRequest& request, const hal::Configuration& configuration,
              const DriverCommands& driverCommands, drivers::Warnings& warnings) {
    if (request.hex && request.driver != Driver::PiGpio) {
        throw FitError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    FitResult result;
    // The pins a missing file would use are unknown, so no line can be said
    // to fit.
    result.refused = MissingFileRefusal(configuration);
    if (result.refused) {
        return result;
    }
    FitPlan(request, driverCommands, result);
    WarnIdLines(result, warnings);
    drivers::WarnRiskyLines(result.plan, warnings);
    // With the machine's names at hand FitPlan has already refused any that differ, so these
    // warnings are for a line whose machine is unknown.
    if (request.driver == Driver::Gpio && !request.machineNames) {
        drivers::WarnPi4Names(result.plan, result.names, warnings);
        WarnIdLinePi4Names(result, warnings);
    }
    if (request.driver == Driver::Gpio) {
        drivers::CheckLineNames(result.plan, result.names);
    }
    result.line = drivers::EncodeLoadLine(result.plan, request.driver, request.hex, result.names,
                                          result.idRoles, &result.idNames);
    // The driver's first load line supplies the modifiers to keep. Several are allowed as long as
    // nothing is rewritten; for an in-place request LoadLineToRewrite insists on exactly one,
    // which is then this same line.
    const std::vector<DriverLoad>& loads = driverCommands.loads;
    const auto load = std::find_if(loads.begin(), loads.end(), [&request](const DriverLoad& l) {
        return l.driver == request.driver;
    });
    if (request.driver == Driver::Gpio && load != loads.end()) {
        const std::vector<std::string>& written = load->command->prepared.tokens;
        // The two lists run in step: load->parameters[0] is token 2 of the line, after "loadrt"
        // and the driver name, without its double quotes. The min keeps subspan within the tokens,
        // as an offset past their end is undefined behaviour.
        result.line += drivers::KeptGpioModifiers(
            load->parameters, std::span(written).subspan(std::min<std::size_t>(2, written.size())),
            result.plan, result.names, UsedIdLineNames(result));
    }
    const DriverLoad* rewritten = request.inPlace ? &LoadLineToRewrite(request, loads) : nullptr;
    // Only a line that check passes is written: the words kept from the old
    // line may be ones check refuses (an unknown parameter, a substitution
    // that finds nothing).
    hal::HalCommand written =
        load != loads.end() ? *load->command : hal::HalCommand{{}, configuration.name};
    // The copied command lends its path and line, so that a refusal points at the old load line.
    // What is checked is the new line, prepared with the configuration's own lookups.
    written.prepared = hal::PrepareLine(result.line, configuration.lookups);
    const drivers::LineNameTable* names = request.machineNames ? &*request.machineNames : nullptr;
    if (const std::optional<std::string> error = LoadLineError(written, names)) {
        result.refused =
            hal::Finding{written.path, written.line, hal::Severity::Error,
                         "fit would write '" + result.line + "', which check refuses: " + *error};
        return result;
    }
    if (rewritten != nullptr && !rewritten->command->prepared.problem.empty()) {
        // The rewrite keeps what the line takes from substitutions, so a line
        // check refuses for one (a $VAR or [SECTION]KEY that nothing defines)
        // would stay refused.
        result.refused = hal::Finding{
            rewritten->command->path, rewritten->command->line, hal::Severity::Error,
            "fit would keep what this load line takes from its substitutions, and check "
            "refuses it: " +
                rewritten->command->prepared.problem};
        return result;
    }
    if (rewritten != nullptr) {
        ReferencedRewrite followed = FollowReferences(*rewritten, result.line, configuration);
        if (followed.lineChanged && followed.ini) {
            throw FitError("--in-place: the fitted line needs " + rewritten->command->path +
                           " and " + followed.ini->path +
                           " changed, and --in-place rewrites one file; nothing was changed");
        }
        // A change falls either in the HAL file or in the INI file, since both together have
        // thrown above. When neither changes, `followed.ini` is empty and so is the rewrite;
        // RewriteLoadLine also gives nothing if the line already reads the same.
        result.rewrite = followed.lineChanged ? RewriteLoadLine(*rewritten->command, followed.line)
                                              : std::move(followed.ini);
    }
    return result;
}

}  // namespace pimask::halcheck
