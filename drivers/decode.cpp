#include "drivers/decode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "drivers/driver_error.h"
#include "drivers/encode.h"
#include "drivers/line_list.h"
#include "drivers/load_line.h"
#include "drivers/strtoul_reader.h"

namespace pimask::drivers {

namespace {

// hal_gpio's modifiers follow its inputs and outputs.
std::span<const std::string_view> GpioModifiers() {
    return ParameterNames(Driver::Gpio).subspan(2);
}

// A mask read as the driver on `decoded.machine` reads it, or its default
// when the line leaves it out.
std::uint32_t ReadMask(const LoadLine& line, std::string_view name, std::uint32_t fallback,
                       DecodedLine& decoded, Warnings& warnings) {
    const Parameter* parameter = line.Find(name);
    if (parameter == nullptr) {
        WarnMissingParameter(line.driver, name, warnings);
        return fallback;
    }
    const StrtoulReading reading = ReadLikeStrtoul(parameter->value);
    if (reading.used != parameter->value.size()) {
        // The driver's own words, so that they can be looked up in its log.
        const char stop = parameter->value[reading.used];
        const bool octal = reading.base == NumberBase::Octal && (stop == '8' || stop == '9');
        throw DriverError(parameter->name + "=" + parameter->value +
                          " - trailing garbage (hal_pi_gpio refuses to load)" +
                          (octal ? "; a leading 0 makes the driver's strtoul read it as octal, "
                                   "where 8 and 9 are no digits"
                                 : ""));
    }
    WarnAboutMask(name, parameter->value, reading, decoded.machine, warnings);
    if (reading.Value32BitSystem() != reading.Value64BitSystem()) {
        decoded.readingsDiffer = true;
    }
    return ValueOn(decoded.machine, reading);
}

Plan DecodePiGpio(const LoadLine& line, Warnings& warnings, DecodedLine& decoded) {
    Masks masks;
    masks.dir = ReadMask(line, "dir", UINT32_MAX, decoded, warnings);
    decoded.dir = masks.dir;
    masks.exclude = ReadMask(line, "exclude", 0, decoded, warnings);
    return PlanOf(masks);
}

bool HasName(const LineNameTable& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The line a header line name of either kernel names, or nullptr for a name
// that no known line has (no throw: hal_gpio looks names up, it does not
// read them).
const PinColumn* KnownColumn(std::string_view name) {
    try {
        return &ColumnByLineName(name, "");
    } catch (const DriverError&) {
        return nullptr;
    }
}

// What hal_gpio does with a name that no line of the machine has. The
// libgpiod 2 build asks every chip for the name and leaves it out where
// none has it; the libgpiod 1 build gives up on the whole list (and, for
// outputs=, goes on loading: hal_gpio.c checks the inputs' count twice).
std::string UnfoundNameWarning(std::string_view list, std::string_view name, const PinColumn* known,
                               const LineNameTable* machineNames) {
    std::string warning = std::string(list) + "=: no GPIO line is named " + Quoted(name);
    if (known != nullptr && machineNames != nullptr) {
        warning += " on this machine, which calls " + DescribeLine(*known) + " " +
                   (*machineNames)[Index(*known)];
    }
    return warning +
           ": hal_gpio built with libgpiod 2 (LinuxCNC 2.9 from Debian) leaves the name out "
           "and loads without its pins; built with libgpiod 1 it prints \"The GPIO line " +
           std::string(name) + " can not be found\" and " +
           (list == "inputs" ? "refuses to load" : "loads without any of the outputs' pins");
}

// An empty name (the list given empty, or an empty piece between or after
// its commas) matches every unnamed line: hal_gpio takes the first unnamed
// line of each chip and names its pins after a null name, so with two such
// chips it fails on the second. The words are the driver's.
[[noreturn]] void RefuseEmptyName(std::string_view list, std::string_view value) {
    const std::string pin = list == "inputs" ? "hal_gpio.(null)-in" : "hal_gpio.(null)-out";
    throw DriverError(
        std::string(list) + "=" + std::string(value) +
        (value.empty() ? " is given empty" : " holds an empty line name") +
        ": hal_gpio takes it for the first unnamed line of each GPIO chip, makes " + pin +
        " for one and, with two such chips, refuses to load (\"HAL: ERROR: duplicate variable '" +
        pin + "'\", \"hal_gpio: Failed to allocate GPIO " +
        (list == "inputs" ? "input" : "output") + " HAL pins\"); " +
        (value.empty() ? "leave " + std::string(list) + "= out" : "drop the extra comma"));
}

struct NameList {
    std::vector<const PinColumn*> columns;
    std::vector<std::pair<const IdLine*, std::string>> idLines;
};

// The lines of inputs= or outputs=, a comma-separated list of gpiod line
// names, as hal_gpio finds them on the machine.
NameList ReadNameList(const LoadLine& line, std::string_view list, Warnings& warnings,
                      DecodedLine& decoded, const LineNameTable* machineNames) {
    NameList found;
    // A list left out is empty: hal_gpio makes nothing of it, which is what
    // the line says, so that is no news.
    const Parameter* parameter = line.Find(list);
    if (parameter == nullptr) {
        return found;
    }
    std::vector<std::string> seen;
    for (const std::string_view item : SplitAtCommas(parameter->value)) {
        if (item.empty()) {
            RefuseEmptyName(list, parameter->value);
        }
        if (std::ranges::find(seen, item) != seen.end()) {
            throw DriverError(std::string(item) + " is listed twice in " + std::string(list) +
                              "=: hal_gpio would fail to create its pins again");
        }
        seen.emplace_back(item);
        if (const IdLine* idLine = IdLineByName(item, machineNames)) {
            if (std::optional<std::string> warning = IdLinePi4NameWarning(*idLine, item);
                warning && machineNames == nullptr) {
                warnings.push_back(std::move(*warning));
            }
            found.idLines.emplace_back(idLine, std::string(item));
            continue;
        }
        const PinColumn* column = KnownColumn(item);
        const bool onMachine =
            column != nullptr && (machineNames == nullptr || HasName(*machineNames, item));
        if (!onMachine) {
            warnings.push_back(UnfoundNameWarning(list, item, column, machineNames));
            continue;
        }
        if (machineNames == nullptr) {
            if (std::optional<std::string> warning = Pi4NameWarning(item)) {
                warnings.push_back(std::move(*warning));
            }
        }
        decoded.names[column->columnIndex] = std::string(item);
        found.columns.push_back(column);
    }
    return found;
}

// The names of inputs= and outputs= as the line writes them.
std::vector<std::string_view> ListedNames(const LoadLine& line) {
    std::vector<std::string_view> listed;
    for (const char* list : {"inputs", "outputs"}) {
        if (const Parameter* parameter = line.Find(list)) {
            const std::vector<std::string_view> items = SplitAtCommas(parameter->value);
            listed.insert(listed.end(), items.begin(), items.end());
        }
    }
    return listed;
}

// A modifier's list only compares names with those of inputs= and outputs=
// as written (hal_gpio.c's flags()): a name of neither, a line's or not,
// changes nothing in either build, which both load without it.
void ReadModifierList(const LoadLine& line, std::string_view list, const Plan& plan,
                      const DecodedLine& decoded, Warnings& warnings) {
    const Parameter* parameter = line.Find(list);
    if (parameter == nullptr || parameter->value.empty()) {
        return;
    }
    const std::vector<std::string_view> listed = ListedNames(line);
    for (const std::string_view item : SplitAtCommas(parameter->value)) {
        // An empty piece matches no line's name: the driver loads with it.
        if (item.empty() || std::find(listed.begin(), listed.end(), item) != listed.end()) {
            continue;
        }
        std::string warning = std::string(list) + "=: " + Quoted(item) +
                              " is in neither inputs= nor outputs=, so hal_gpio (built with "
                              "libgpiod 1 or 2) loads and ignores it";
        const PinColumn* known = KnownColumn(item);
        if (known != nullptr && RoleOf(plan, *known) != Role::Unused) {
            warning += "; the load line calls " + DescribeLine(*known) + " " +
                       decoded.names[known->columnIndex];
        }
        warnings.push_back(std::move(warning));
    }
}

void AssignIdLineRole(DecodedLine& decoded, const IdLine& idLine, std::string name, Role role) {
    for (const DecodedLine::IdLineUse& use : decoded.idLines) {
        if (use.line == &idLine) {
            throw DriverError(DescribeIdLine(idLine) +
                              " is given two roles: " + std::string(RoleName(use.role)) + " and " +
                              std::string(RoleName(role)));
        }
    }
    decoded.idLines.push_back({&idLine, std::move(name), role});
}

// hal_gpio flags the lines of inputs= and outputs= that its reset= names,
// and exports the reset function when it flags one.
void ReadResetList(const LoadLine& line, const Plan& plan, DecodedLine& decoded) {
    const Parameter* reset = line.Find("reset");
    if (reset == nullptr || reset->value.empty()) {
        return;
    }
    const auto flag = [&decoded](Role role) {
        decoded.hasResetList = true;
        decoded.resetsOutputs |= role == Role::Output;
    };
    for (const std::string_view item : SplitAtCommas(reset->value)) {
        for (const PinColumn& column : PinTable) {
            const Role role = RoleOf(plan, column);
            if (role != Role::Unused && decoded.names[column.columnIndex] == item) {
                flag(role);
            }
        }
        for (const DecodedLine::IdLineUse& use : decoded.idLines) {
            if (use.name == item) {
                flag(use.role);
            }
        }
    }
}

Plan DecodeGpio(const LoadLine& line, Warnings& warnings, DecodedLine& decoded,
                const LineNameTable* machineNames) {
    Plan plan{};
    for (const auto& [list, role] : {std::pair{"inputs", Role::Input}, {"outputs", Role::Output}}) {
        NameList found = ReadNameList(line, list, warnings, decoded, machineNames);
        for (const PinColumn* column : found.columns) {
            AssignRole(plan, *column, role);
        }
        for (auto& [idLine, name] : found.idLines) {
            AssignIdLineRole(decoded, *idLine, std::move(name), role);
        }
    }
    ReadResetList(line, plan, decoded);
    for (std::string_view modifier : GpioModifiers()) {
        ReadModifierList(line, modifier, plan, decoded, warnings);
    }
    for (const DecodedLine::IdLineUse& use : decoded.idLines) {
        WarnIdLine(*use.line, use.role, warnings);
    }
    return plan;
}

}  // namespace

DecodedLine DecodeParameters(const LoadLine& line, Warnings& warnings,
                             const LineNameTable* machineNames, const TargetMachine& machine) {
    DecodedLine decoded;
    decoded.driver = line.driver;
    decoded.machine = machine;
    decoded.plan = line.driver == Driver::PiGpio
                       ? DecodePiGpio(line, warnings, decoded)
                       : DecodeGpio(line, warnings, decoded, machineNames);
    WarnRiskyLines(decoded.plan, warnings);
    return decoded;
}

}  // namespace pimask::drivers
