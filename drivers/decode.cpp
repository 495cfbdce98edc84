#include "drivers/decode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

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

// A line name that the machine (when known) or else a Pi 4 does not have.
void CheckLineName(std::string_view name, const LineNameTable* machineNames, Warnings& warnings) {
    if (machineNames != nullptr) {
        if (!HasName(*machineNames, name)) {
            // hal_gpio's own words when it cannot find the line.
            const PinColumn& column = ColumnByLineName(name, "");
            throw DriverError("The GPIO line " + std::string(name) +
                              " can not be found: " + DescribeLine(column) + " is named " +
                              (*machineNames)[column.columnIndex] + " there");
        }
        return;
    }
    if (std::optional<std::string> warning = Pi4NameWarning(name)) {
        warnings.push_back(std::move(*warning));
    }
}

// What hal_gpio makes of the empty name after a list's last comma: built
// with libgpiod 1, as LinuxCNC 2.9 is on Debian 12, it cannot find that line
// (with libgpiod 2 it skips the name).
std::string TrailingCommaEffect(std::string_view list) {
    return "rtapi_app hands hal_gpio an empty line name after it, and hal_gpio built with "
           "libgpiod 1 (LinuxCNC 2.9 on Debian 12) " +
           std::string(list == "inputs" ? "cannot find that line and refuses to load"
                                        : "cannot find that line and creates none of the "
                                          "outputs' pins");
}

// The lines of a comma-separated list of gpiod line names.
std::vector<const PinColumn*> ReadNameList(const LoadLine& line, std::string_view list,
                                           Warnings& warnings, DecodedLine* decoded,
                                           const LineNameTable* machineNames) {
    std::vector<const PinColumn*> columns;
    // A list left out is empty: hal_gpio makes nothing of it, which is what
    // the line says, so that is no news.
    const Parameter* parameter = line.Find(list);
    if (parameter == nullptr || parameter->value.empty()) {
        return columns;
    }
    std::vector<std::string_view> items = SplitAtCommas(parameter->value);
    if (items.size() > 1 && items.back().empty()) {
        // rtapi_app hands the driver an empty name after the comma, which no
        // line has. A modifier's list only compares names with it.
        if (decoded != nullptr) {
            throw DriverError(std::string(list) + "=" + parameter->value + " ends with a comma: " +
                              TrailingCommaEffect(list) + "; drop the comma");
        }
        items.pop_back();
    }
    for (const std::string_view item : items) {
        const PinColumn& column = ColumnByLineName(item, list);
        if (decoded != nullptr) {
            CheckLineName(item, machineNames, warnings);
            decoded->names[column.columnIndex] = std::string(item);
        }
        if (std::ranges::find(columns, &column) != columns.end()) {
            throw DriverError(LineName(column) + " is listed twice in " + std::string(list) +
                              "=: hal_gpio would fail to create its pins again");
        }
        columns.push_back(&column);
    }
    return columns;
}

Plan DecodeGpio(const LoadLine& line, Warnings& warnings, DecodedLine& decoded,
                const LineNameTable* machineNames) {
    Plan plan{};
    for (const PinColumn* column : ReadNameList(line, "inputs", warnings, &decoded, machineNames)) {
        AssignRole(plan, *column, Role::Input);
    }
    for (const PinColumn* column :
         ReadNameList(line, "outputs", warnings, &decoded, machineNames)) {
        AssignRole(plan, *column, Role::Output);
    }
    // hal_gpio flags the lines of inputs= and outputs= that its reset= names,
    // and exports the reset function when it flags one.
    if (const Parameter* reset = line.Find("reset"); reset != nullptr && !reset->value.empty()) {
        for (const std::string_view item : SplitAtCommas(reset->value)) {
            for (const PinColumn& column : PinTable) {
                const Role role = RoleOf(plan, column);
                if (role != Role::Unused && decoded.names[column.columnIndex] == item) {
                    decoded.hasResetList = true;
                    decoded.resetsOutputs |= role == Role::Output;
                }
            }
        }
    }
    for (std::string_view modifier : GpioModifiers()) {
        if (line.Find(modifier) != nullptr) {
            Warnings ignored;  // a modifier left out is no news
            ReadNameList(line, modifier, ignored, nullptr, nullptr);
        }
    }
    return plan;
}

}  // namespace

DecodedLine DecodeParameters(const LoadLine& line, Warnings& warnings,
                             const LineNameTable* machineNames, const TargetMachine& machine) {
    DecodedLine decoded{line.driver, {}};
    decoded.machine = machine;
    decoded.plan = line.driver == Driver::PiGpio
                       ? DecodePiGpio(line, warnings, decoded)
                       : DecodeGpio(line, warnings, decoded, machineNames);
    WarnRiskyLines(decoded.plan, warnings);
    return decoded;
}

}  // namespace pimask::drivers
