/*
 * Turns a configuration that has been read, and the GPIO driver commands found in it, into an
 * ordered list of findings. Checker::Run reports the lines halcmd refuses, loads the drivers,
 * checks each use against the objects those drivers create, and then looks at each loaded driver
 * for functions no thread runs and lines nothing uses. The order matters: LoadDrivers fills the
 * maps CheckUse reads, and CheckUse sets the marks CheckLoadedDriver reads. Where a load line is
 * at fault, the free functions above Checker word the reason and build a corrected line.
 * LoadLineError applies just the refusal and decoding steps to a single command.
 */
#include "halcheck/check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "core/text.h"
#include "drivers/decode.h"
#include "drivers/driver_error.h"
#include "drivers/driver_objects.h"
#include "drivers/encode.h"
#include "drivers/id_lines.h"
#include "drivers/line_list.h"
#include "drivers/load_line.h"
#include "drivers/pin_names.h"
#include "hal/halcmd_commands.h"
#include "halcheck/driver_uses.h"
#include "halcheck/fit_findings.h"
#include "halcheck/pin_problems.h"

namespace pimask::halcheck {

namespace {

using drivers::DecodedLine;
using drivers::DescribeLine;
using drivers::Driver;
using drivers::HalAccess;
using drivers::HalKind;
using drivers::HalObject;
using drivers::LineNameTable;
using drivers::LinePinName;
using drivers::LoadLine;
using drivers::Parameter;
using hal::Finding;
using hal::HalCommand;
using hal::Severity;

// One driver as the configuration loads it.
struct LoadedDriver {
    // LoadDrivers sets this to an element of the configuration's commands, which Order needs;
    // LoadLineError has no use for it and leaves it null.
    const HalCommand* command = nullptr;
    LoadLine line;
    DecodedLine decoded;
    // Keyed by the full HAL name, so that a use is looked up exactly as the HAL file writes it.
    std::map<std::string, HalObject> objects;
    // Indexed by columnIndex, as the plan is. A net, a link or a setp sets it, and a claimed line
    // still false at the end gets a warning.
    std::array<bool, kColumnCount> used{};
    std::array<bool, kColumnCount> netted{};  // a net or link connects a pin of the line
    bool readAdded = false;
    bool writeAdded = false;
    bool resetAdded = false;
};

// Notes that an addf adds FUNCTION, one of the driver's.
void MarkAdded(LoadedDriver& loaded, const std::string& function) {
    // Or-ing keeps a mark that an earlier addf set. The suffix is enough to tell the functions
    // apart because callers pass only names found among this driver's objects.
    loaded.readAdded |= function.ends_with(".read");
    loaded.writeAdded |= function.ends_with(".write");
    loaded.resetAdded |= function.ends_with(".reset");
}

// The error for a function of the driver that no addf adds.
std::string NeverAdded(const std::string& function, const std::string& unchanging) {
    // The sentence goes on with "never change", so the caller passes a plural, such as "the
    // outputs".
    return function + " is never added to a thread, so " + unchanging +
           " never change: add 'addf " + function + " servo-thread' (or base-thread)";
}

// One bit number serves both the dir and the exclude mask, so messages about either can use this
// text.
std::string BitText(const PinColumn& column) {
    return std::to_string(column.bitPosition);
}

// Tells whether the user wrote the masks in hex, so that a corrected line comes back in the same
// notation. Only dir= is consulted; without it the answer is no.
bool WrittenInHex(const LoadLine& line) {
    const Parameter* dir = line.Find("dir");
    if (dir == nullptr) {
        return false;
    }
    const std::size_t start = dir->value.find_first_not_of(" \t+-");
    // A value that is empty or holds only blanks and signs gives npos, which must be ruled out
    // first because compare throws for a start beyond the end. For "+0x10" the start is 1 and the
    // two characters there are "0x".
    return start != std::string::npos && dir->value.compare(start, 2, "0x") == 0;
}

// The load line with one line given the role the configuration needs (and,
// for hal_gpio, the name its pins use).
std::string CorrectedLine(const LoadedDriver& loaded, const LinePinName& pin) {
    // The pin must have a column: it is dereferenced unchecked here and in Fix, and
    // MissingPinReason returns before either when there is none.
    const PinColumn& column = *pin.column;
    Plan plan = loaded.decoded.plan;
    // The plan is a copy, so the loaded driver stays as the configuration has it and each
    // correction starts from the real load line, not from an earlier correction.
    plan[column.columnIndex] = pin.role;
    if (loaded.line.driver == Driver::PiGpio) {
        return drivers::EncodeLoadLine(plan, Driver::PiGpio, WrittenInHex(loaded.line));
    }
    LineNameTable names = loaded.decoded.names;
    names[column.columnIndex] = pin.lineName;
    std::string text = drivers::EncodeLoadLine(plan, Driver::Gpio, false, names);
    // The inputs= and outputs= lists are rebuilt from the changed plan; every other parameter,
    // reset= for one, is carried over as written and in its order.
    for (const Parameter& parameter : loaded.line.parameters) {
        if (parameter.name != "inputs" && parameter.name != "outputs") {
            text += " " + parameter.name + "=" + parameter.value;
        }
    }
    return text;
}

// What to change in the load line so that the pin's line gets the pin's role.
std::string Fix(const LoadedDriver& loaded, const LinePinName& pin) {
    const PinColumn& column = *pin.column;
    const Role role = pin.role;
    const Role now = RoleOf(loaded.decoded.plan, column);
    std::string change;
    if (loaded.line.driver == Driver::PiGpio) {
        // Only the bits that must change: an excluded line's dir bit may
        // already be right.
        const std::string bit = BitText(column);
        // A set dir bit means output. With dir 4 and bit position 2, 4 >> 2 & 1 is 1, so the line
        // is an output; the shift is done before the mask.
        const bool dirSet = (loaded.decoded.dir >> column.bitPosition & 1U) != 0;
        const bool dirRight = dirSet == (role == Role::Output);
        const std::string dirChange =
            (role == Role::Output ? "set" : "clear") + std::string(" dir bit ") + bit;
        // A line already in use is not excluded, so its direction is all there is to change.
        if (now != Role::Unused) {
            change = dirChange;
        } else if (dirRight) {
            change = "clear exclude bit " + bit;
        } else {
            // For bit 5 an output reads "set dir bit 5 and clear exclude bit 5". For an input both
            // bits are cleared, so the verb is given once: "clear dir bit 5 and exclude bit 5".
            change = role == Role::Output ? dirChange + " and clear exclude bit " + bit
                                          : dirChange + " and exclude bit " + bit;
        }
    } else {
        const std::string& name = pin.lineName;
        const std::string list = role == Role::Output ? "outputs=" : "inputs=";
        change =
            now == Role::Unused ? "add " + name + " to " + list : "move " + name + " to " + list;
    }
    // The short instruction comes first and the whole corrected load line after it, so the user
    // can either edit the line or paste the new one.
    return "as an " + std::string(RoleName(role)) + ", " + change + ": " +
           CorrectedLine(loaded, pin);
}

// Why the driver does not create a line's pin of that name, and the fix,
// unless another of `uses` wants the line otherwise: then no load line
// serves both, and the conflict is the reason.
// Why hal_gpio makes no such pin of GPIO 0 or 1.
std::string IdLinePinReason(const drivers::DecodedLine& decoded, const drivers::IdLine& idLine,
                            const LinePinName& pin) {
    // These lines have no column in the plan, so their role cannot come from RoleOf; it is looked
    // up in decoded.idLines instead.
    std::string reason = drivers::DescribeIdLine(idLine);
    const std::string list = pin.role == Role::Output ? "outputs=" : "inputs=";
    const std::string wanted(RoleName(pin.role));
    for (const drivers::DecodedLine::IdLineUse& use : decoded.idLines) {
        // Lines are compared by address, so idLine must be the very object the decoder's entries
        // point to; a copy would never match, and a line in use would be reported as in neither
        // list.
        if (use.line == &idLine && use.role != pin.role) {
            reason += " is an ";
            reason += RoleName(use.role);
            reason.append("; as an ").append(wanted).append(", move ").append(pin.lineName);
            reason.append(" to ").append(list);
            return reason;
        }
    }
    reason.append(" is in neither inputs= nor outputs=; as an ").append(wanted);
    reason.append(", add ").append(pin.lineName).append(" to ").append(list);
    return reason;
}

// Gives the text that follows "not found", trying the reasons in turn: no driver loaded, a name no
// load line can create, uses that conflict, a name that differs, and last a role the load line can
// be changed to give. The early returns also guard the later steps, which dereference loaded, the
// pin and its column without a test.
std::string MissingPinReason(const std::string& name, Driver driver, const LoadedDriver* loaded,
                             const std::vector<DriverUse>& uses,
                             const LineNameTable* machineNames) {
    const std::string driverName(DriverName(driver));
    if (loaded == nullptr) {
        return "no 'loadrt " + driverName + "' line loads the driver";
    }
    const std::optional<LinePinName> pin = drivers::ParseLinePin(name);
    // This has to come before the next test, which returns for every pin without a column and
    // would leave GPIO 0 and 1 without their own explanation.
    if (driver == Driver::Gpio && pin && pin->column == nullptr) {
        if (const drivers::IdLine* idLine = drivers::IdLineByName(pin->lineName, machineNames)) {
            return IdLinePinReason(loaded->decoded, *idLine, *pin);
        }
    }
    const std::optional<std::string> uncreatable = NoLoadLineCreates(name, driver);
    // Beyond this point the pin and its column are known to exist, so both may be dereferenced.
    if (uncreatable || !pin || pin->column == nullptr) {
        return uncreatable.value_or(std::string());
    }
    const PinColumn& column = *pin->column;
    const Role role = RoleOf(loaded->decoded.plan, column);
    const std::string& lineName = loaded->decoded.names[column.columnIndex];
    if (const std::optional<std::string> conflict = ConflictingUse(name, *pin, uses)) {
        return *conflict;
    }
    // hal_gpio leaves a name out that no line of the machine has.
    if (driver == Driver::Gpio && machineNames != nullptr &&
        (*machineNames)[column.columnIndex] != pin->lineName) {
        return "this machine calls " + DescribeLine(column) + " " +
               (*machineNames)[column.columnIndex] + ", and no line " + pin->lineName +
               ", so hal_gpio makes no pins of that name";
    }
    // Only a claimed line has pins under some name to point to; an unclaimed one goes on to the
    // fix that adds it to a list.
    if (driver == Driver::Gpio && role != Role::Unused && lineName != pin->lineName) {
        return "the load line names " + DescribeLine(column) + " " + lineName +
               ", so its pins are named hal_gpio." + lineName + "-...";
    }
    if (role == Role::Unused) {
        return DescribeLine(column) +
               (driver == Driver::PiGpio ? " is excluded; "
                                         : " is in neither inputs= nor outputs=; ") +
               Fix(*loaded, *pin);
    }
    return DescribeLine(column) + " is an " + std::string(RoleName(role)) + "; " +
           Fix(*loaded, *pin);
}

// An object without a column belongs to no single line, so there is nothing to mark for it.
void NoteUse(LoadedDriver& loaded, const HalObject& object) {
    if (object.column != nullptr) {
        loaded.used[object.column->columnIndex] = true;
    }
}

// A use by net or link, which connects the pin to a signal.
void NoteConnection(LoadedDriver& loaded, const HalObject& object) {
    // A connection counts as a use too, while setp calls NoteUse alone. CheckResetNeverAdded
    // relies on the difference: an output that only setp touches is used but not netted.
    NoteUse(loaded, object);
    if (object.column != nullptr) {
        loaded.netted[object.column->columnIndex] = true;
    }
}

// What halcmd refuses or cannot resolve in the command, or nothing.
std::string LineProblem(const HalCommand& command) {
    // A problem from preparing the line goes first, and the command table is asked only when there
    // is none, so a line yields one problem at most.
    std::string problem = command.prepared.problem;
    if (problem.empty()) {
        problem = hal::HalcmdProblem(command.prepared.tokens);
    }
    return problem;
}

// The load line's parameters as the driver reads them. Throws DriverError
// where the driver refuses them.
void ReadLoad(const DriverLoad& load, const LineNameTable* machineNames, LoadedDriver& loaded,
              drivers::Warnings& warnings) {
    // The words are views into load.parameters and copy nothing, so the load must outlive them.
    // When decoding throws, loaded is left partly filled; both callers then discard it.
    const std::vector<std::string_view> words(load.parameters.begin(), load.parameters.end());
    loaded.line = drivers::LoadLineFromWords(load.driver, words);
    loaded.decoded = drivers::DecodeParameters(loaded.line, warnings, machineNames);
}

// Good for one Run: that call moves the findings out of ordered_, and the marks and maps are not
// reset. It keeps pointers to its arguments, which must outlive it.
class Checker {
  public:
    // TWOPASS counts by being present, whatever its value: Find returns an entry for "TWOPASS = 0"
    // as well, and none for an empty value. Without an INI file it is off.
    Checker(const hal::Configuration& configuration, const DriverCommands& driverCommands,
            const LineNameTable* machineNames)
        : configuration_(&configuration),
          driverCommands_(&driverCommands),
          machineNames_(machineNames),
          twoPass_(configuration.ini && configuration.ini->Find("TWOPASS", "HAL")) {}

    std::vector<Finding> Run() {
        ReportLineProblems();
        LoadDrivers();
        signals_ = SignalNames(configuration_->commands);
        for (const DriverUse& use : driverCommands_->uses) {
            CheckUse(use);
        }
        for (const auto& [driver, loaded] : drivers_) {
            CheckLoadedDriver(loaded);
        }
        // Per command in the order LinuxCNC runs them, after what reading
        // the files found; what only the whole configuration shows comes last.
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The sort before this is stable, so findings for one command keep the order they were
        // made in: its line problem, then what loading found, then what its uses found.
        std::vector<Finding> findings = configuration_->findings;
        for (auto& [order, finding] : ordered_) {
            findings.push_back(std::move(finding));
        }
        if (drivers_.empty() && failed_.empty()) {
            findings.push_back({configuration_->name, 0, Severity::Note,
                                "loads neither hal_pi_gpio nor hal_gpio: nothing to check"});
        }
        return findings;
    }

  private:
    // A finding about one command, shown in the command's place.
    void Add(const HalCommand& command, Severity severity, std::string message) {
        ordered_.emplace_back(Order(command),
                              Finding{command.path, command.line, severity, std::move(message)});
    }

    // A finding that only the whole configuration shows, shown after the others.
    void AddLast(const HalCommand& command, Severity severity, std::string message) {
        // SIZE_MAX is larger than any command's index, so the sort puts these behind the rest,
        // while path and line still lead the user to the command.
        ordered_.emplace_back(SIZE_MAX,
                              Finding{command.path, command.line, severity, std::move(message)});
    }

    // What halcmd refuses or cannot resolve: an error where it concerns the
    // GPIO drivers, a warning elsewhere (a value the check may just not
    // have, a command of another LinuxCNC version), but an error wherever
    // every halcmd fails: a line too long, a net without a pin, the rest of
    // an overlong line.
    void ReportLineProblems() {
        for (const HalCommand& command : configuration_->commands) {
            // This is a copy, because the explanations below are appended to it and the prepared
            // line must stay as it is.
            std::string problem = LineProblem(command);
            if (problem.empty()) {
                continue;
            }
            // Must be decided before anything is appended, since the too-long test compares the
            // whole text. The pin message is matched by its start because HalcmdProblem may add a
            // remark about non-ASCII characters to it.
            const bool everyHalcmd = problem == hal::kLineTooLong ||
                                     problem.starts_with(hal::kNoPin) || command.piece > 0;
            if (problem == hal::kLineTooLong) {
                problem +=
                    ": the line, continued lines joined, comment removed and variables "
                    "substituted, holds more than " +
                    std::to_string(hal::kMaxSubstitutedLength) + " characters";
            }
            // Pieces count from 0, so piece 1 starts at the limit plus one, counting characters
            // from 1, and piece 2 at twice the limit plus one.
            if (command.piece > 0) {
                problem += ": halcmd reads at most " + std::to_string(hal::kHalcmdLineLimit) +
                           " characters of a line at a time, and runs the rest of this one, "
                           "from character " +
                           std::to_string(command.piece * hal::kHalcmdLineLimit + 1) +
                           " on, as a line of its own";
            }
            Add(command,
                everyHalcmd || ConcernsGpioDrivers(command) ? Severity::Error : Severity::Warning,
                std::move(problem));
        }
    }

    void LoadDrivers() {
        for (const DriverLoad& load : driverCommands_->loads) {
            // Only accepted loads are in drivers_, so a load line that follows a refused one is
            // read on its own merits and not called a second load.
            const auto first = drivers_.find(load.driver);
            const std::string name(DriverName(load.driver));
            if (first != drivers_.end()) {
                // rtapi_app's words for a second load of a module.
                Add(*load.command, Severity::Error,
                    name + ": already exists: the driver is loaded at " +
                        hal::Place(*first->second.command) +
                        " already; put all its lines into that one load line");
                continue;
            }
            LoadedDriver loaded;
            loaded.command = load.command;
            drivers::Warnings warnings;
            try {
                ReadLoad(load, machineNames_, loaded, warnings);
            } catch (const drivers::DriverError& error) {
                // The refusal becomes a finding and the check goes on with the next load. Warnings
                // collected before the throw are dropped with the half-read driver.
                Add(*load.command, Severity::Error, error.what());
                failed_.push_back(load.driver);
                continue;
            }
            for (const std::string& warning : warnings) {
                Add(*load.command, Severity::Warning, warning);
            }
            // Every object the load line would create is listed up front, so whether a use works
            // comes down to a look-up by name.
            for (HalObject& object : drivers::DriverObjects(loaded.decoded)) {
                loaded.objects.emplace(object.name, object);
            }
            drivers_.emplace(load.driver, std::move(loaded));
        }
    }

    void CheckUse(const DriverUse& use) {
        const Driver driver = use.driver;
        const HalCommand& command = *use.command;
        // Only names that still hold an unresolved reference are skipped; the other names on the
        // same line are checked as usual.
        if (command.prepared.unresolved && use.name.find_first_of("$[") != std::string::npos) {
            return;  // the substitution that failed is reported already
        }
        // Must come before the look-up in drivers_: a refused driver has no entry from that load,
        // and its uses would be told that no loadrt line loads it.
        if (std::find(failed_.begin(), failed_.end(), driver) != failed_.end()) {
            CheckUseOfRefusedDriver(use);
            return;
        }
        const auto found = drivers_.find(driver);
        // A null loaded means that no load line was accepted for the driver. A non-null object
        // therefore implies a non-null loaded, which the cases below rely on when they dereference
        // it.
        LoadedDriver* loaded = found == drivers_.end() ? nullptr : &found->second;
        const HalObject* object = nullptr;
        if (loaded != nullptr) {
            const auto it = loaded->objects.find(use.name);
            object = it == loaded->objects.end() ? nullptr : &it->second;
        }
        if (object != nullptr && UsedBeforeLoad(command, *loaded)) {
            const HalCommand& load = *loaded->command;
            Add(command, Severity::Error,
                NotFound(use) + ": the driver is loaded only later, at " + hal::Place(load) +
                    ", and halcmd runs the lines in order: move the load line up");
            // The marks are set although the use fails. Once the load line is moved up the use
            // will count, so the line should not be reported as unused as well, nor the function
            // as never added.
            NoteUse(*loaded, *object);
            MarkAdded(*loaded, use.name);
            return;
        }
        switch (use.kind) {
            case UseKind::NetPin:
            case UseKind::LinkPin:
                if (object == nullptr || object->kind != HalKind::Pin) {
                    Add(command, Severity::Error,
                        NotFound(use) + ": " +
                            MissingPinReason(use.name, use.driver, loaded, driverCommands_->uses,
                                             machineNames_));
                    return;
                }
                NoteConnection(*loaded, *object);
                return;
            case UseKind::NetSignal:
                // A signal position is wrong only when it names a pin the loaded driver creates,
                // as when "net" is followed directly by the pin; other names pass without a
                // finding.
                if (object != nullptr && object->kind == HalKind::Pin) {
                    Add(command, Severity::Error,
                        "Signal name " + Quoted(use.name) +
                            " must not be the same as a pin.  Did you omit the signal name?");
                }
                return;
            case UseKind::SetPin:
                CheckSetp(command, use, loaded, object);
                return;
            case UseKind::SetSignal:
                if (!signals_.contains(use.name)) {
                    Add(command, Severity::Error,
                        NotFound(use) + ": sets takes a signal; a pin takes setp");
                }
                return;
            case UseKind::AddFunction:
                if (object == nullptr || object->kind != HalKind::Function) {
                    const std::string name(DriverName(driver));
                    // MissingPinReason is no help here, as it explains the pins of lines; a wrong
                    // function name is answered with what the driver offers instead.
                    Add(command, Severity::Error,
                        NotFound(use) + ": " +
                            (loaded == nullptr ? "no 'loadrt " + name + "' line loads the driver"
                                               : FunctionsOf(driver)));
                    return;
                }
                MarkAdded(*loaded, use.name);
                return;
        }
    }

    // The driver's load line is wrong already, and said so: what a
    // corrected line would create waits for it, but a name that no load line
    // creates fails all the same.
    void CheckUseOfRefusedDriver(const DriverUse& use) {
        if (const std::optional<std::string> reason = NoLoadLineMakesWork(use)) {
            Add(*use.command, Severity::Error, NotFound(use) + ": " + *reason);
        }
    }

    // The command's index, from its address: the third command gives 2. This holds only for
    // elements of configuration_->commands, so loads and uses must point into that vector and
    // never to a copy.
    std::size_t Order(const HalCommand& command) const {
        return static_cast<std::size_t>(&command - configuration_->commands.data());
    }

    // Without [HAL]TWOPASS, halcmd runs each line in turn, so a use of a
    // driver's pin before its load line fails.
    bool UsedBeforeLoad(const HalCommand& command, const LoadedDriver& loaded) const {
        return !twoPass_ && Order(command) < Order(*loaded.command);
    }

    void CheckSetp(const HalCommand& command, const DriverUse& use, LoadedDriver* loaded,
                   const HalObject* object) {
        // A function's name exists but cannot be set, so it is treated like an unknown name.
        if (object == nullptr || object->kind == HalKind::Function) {
            Add(command, Severity::Error,
                NotFound(use) + ": " +
                    MissingPinReason(use.name, use.driver, loaded, driverCommands_->uses,
                                     machineNames_));
            return;
        }
        if (object->access == HalAccess::Out) {
            Add(command, Severity::Error,
                "pin " + Quoted(use.name) + " is not writable: the driver writes it" +
                    (object->column != nullptr
                         ? ", as " + DescribeLine(*object->column) + " is an input"
                         : std::string()));
            return;
        }
        if (object->access == HalAccess::ReadOnly) {
            Add(command, Severity::Error, "param " + Quoted(use.name) + " is not writable");
            return;
        }
        // Reached only when the setp is one halcmd accepts, so a refused setp does not count as
        // using the line.
        NoteUse(*loaded, *object);
    }

    // Without the reset function the outputs of reset= still follow their
    // pins at each write: a step generator that times its own pulses
    // (steplen, stepspace) steps without it. Only an output that no net
    // drives, which holds what setp gave it, never changes then.
    void CheckResetNeverAdded(const LoadedDriver& loaded, const std::string& name) {
        const std::string add = "add 'addf " + name +
                                ".reset servo-thread' (or base-thread) after " + name +
                                ".write, in the same thread";
        // Collects the items of reset= that name an output of the plan which no net or link
        // drives. With reset=A,B, both outputs and only A netted, held becomes {B}; with both
        // netted it stays empty and the milder warning below applies.
        std::vector<std::string> held;
        if (const Parameter* reset = loaded.line.Find("reset")) {
            for (const std::string_view item : drivers::SplitAtCommas(reset->value)) {
                for (const PinColumn& column : PinTable) {
                    if (RoleOf(loaded.decoded.plan, column) == Role::Output &&
                        loaded.decoded.names[column.columnIndex] == item &&
                        !loaded.netted[column.columnIndex]) {
                        // The item is a view into the parameter's value, so it is stored as a
                        // string of its own.
                        held.emplace_back(item);
                    }
                }
            }
        }
        // An output that never changes is an error and takes the place of the general warning, so
        // a missing reset function gives one finding for the driver.
        if (!held.empty()) {
            AddLast(*loaded.command, Severity::Error,
                    name + ".reset is never added to a thread, and no net drives " +
                        Join(held, ", ") + " of reset=, so " +
                        (held.size() == 1 ? "that output never changes: "
                                          : "those outputs never change: ") +
                        add);
            return;
        }
        AddLast(*loaded.command, Severity::Warning,
                name +
                    ".reset is never added to a thread, so reset= has no effect: its outputs "
                    "change only as " +
                    name +
                    ".write writes their pins (a step generator that times its own pulses needs "
                    "no reset); to reset them after each write, " +
                    add);
    }

    void CheckLoadedDriver(const LoadedDriver& loaded) {
        const std::string name(DriverName(loaded.line.driver));
        const Plan& plan = loaded.decoded.plan;
        const auto has = [&plan](Role role) {
            return std::find(plan.begin(), plan.end(), role) != plan.end();
        };
        // Each function is asked for only when the plan has lines it serves: a driver with inputs
        // alone needs no .write. All uses have been checked by now, so an addf anywhere in the
        // configuration has been counted.
        if (has(Role::Input) && !loaded.readAdded) {
            AddLast(*loaded.command, Severity::Error,
                    NeverAdded(name + ".read", "the inputs' pins"));
        }
        if (has(Role::Output) && !loaded.writeAdded) {
            AddLast(*loaded.command, Severity::Error, NeverAdded(name + ".write", "the outputs"));
        }
        if (loaded.decoded.resetsOutputs && !loaded.resetAdded) {
            CheckResetNeverAdded(loaded, name);
        }
        for (const PinColumn& column : PinTable) {
            const Role role = RoleOf(plan, column);
            if (role == Role::Unused || loaded.used[column.columnIndex]) {
                continue;
            }
            const std::vector<std::string> pins = drivers::HalPinNames(
                loaded.line.driver, column, role, loaded.decoded.names[column.columnIndex]);
            // The two drivers free a line differently: one by a bit in its exclude mask, the other
            // by leaving the line's name out of the list for its role.
            const std::string how =
                loaded.line.driver == Driver::PiGpio
                    ? "set exclude bit " + BitText(column)
                    : "leave " + loaded.decoded.names[column.columnIndex] + " out of " +
                          std::string(role == Role::Output ? "outputs=" : "inputs=");
            AddLast(*loaded.command, Severity::Warning,
                    DescribeLine(column) + " is claimed as an " + std::string(RoleName(role)) +
                        ", but no net or setp uses " + Join(pins, " or ") +
                        ": to leave the line free, " + how);
        }
    }

    const hal::Configuration* configuration_;
    const DriverCommands* driverCommands_;
    // May be null, in which case MissingPinReason does not compare a pin's name with the machine's
    // own.
    const LineNameTable* machineNames_;
    bool twoPass_;  // LinuxCNC's two-pass reading loads every driver first
    std::vector<std::pair<std::size_t, Finding>> ordered_;  // by the command's place
    // Holds one accepted load for each driver. CheckUse works on a pointer to the entry so that
    // its marks stay here for CheckLoadedDriver.
    std::map<Driver, LoadedDriver> drivers_;
    std::vector<Driver> failed_;  // drivers whose load line is refused
    // Filled by Run before the first use is checked; a sets whose name is not in it is an error.
    std::set<std::string> signals_;
};

}  // namespace

std::vector<hal::Finding> CheckConfiguration(const hal::Configuration& configuration,
                                             const DriverCommands& driverCommands,
                                             const LineNameTable* machineNames) {
    return Checker(configuration, driverCommands, machineNames).Run();
}

// Returns the first reason the command would be refused, or nothing; a command that loads neither
// driver also gives nothing once halcmd accepts it. Whether the driver's pins are used plays no
// part.
std::optional<std::string> LoadLineError(const hal::HalCommand& command,
                                         const LineNameTable* machineNames) {
    std::string problem = LineProblem(command);
    if (!problem.empty()) {
        return problem;
    }
    // DriverLoads takes a list, so the command is wrapped in one. It is a named variable because a
    // load points to its command, and the list must live through the loop.
    const std::vector<HalCommand> commands{command};
    for (const DriverLoad& load : DriverLoads(commands)) {
        LoadedDriver loaded;
        // ReadLoad needs somewhere to put warnings, but they are not returned: only a refusal
        // counts as an error here.
        drivers::Warnings warnings;
        try {
            ReadLoad(load, machineNames, loaded, warnings);
        } catch (const drivers::DriverError& error) {
            return error.what();
        }
    }
    return std::nullopt;
}

}  // namespace pimask::halcheck
