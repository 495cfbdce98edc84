/*
 * Turns the text of a load line into a plan, one role for each header line, and prints that plan
 * as a table. DecodeLoadLine splits the text and then follows one of two paths: bit masks for
 * hal_pi_gpio, lists of line names for hal_gpio. Both start from a value-initialised plan and
 * write only the lines in use. Warnings gather in the caller's list, while a line that is refused
 * leaves by a thrown CliError, without a partial plan.
 */
#include "decode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "line_list.h"
#include "load_line.h"
#include "strtoul_reader.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

// hal_gpio's modifiers follow its inputs and outputs.
std::span<const std::string_view> GpioModifiers() {
    // Drops the first two of nine names and leaves the seven from invert to pullup, so it depends
    // on the order of the driver's parameter table.
    return ParameterNames(Driver::Gpio).subspan(2);
}

// A mask read as the driver reads it, or its default when the line leaves it out.
std::uint32_t ReadMask(const LoadLine& line, std::string_view name, std::uint32_t fallback,
                       Warnings& warnings) {
    const Parameter* parameter = line.Find(name);
    if (parameter == nullptr) {
        WarnMissingParameter(line.driver, name, warnings);
        return fallback;
    }
    const StrtoulReading reading = ReadLikeStrtoul(parameter->value);
    // The whole value has to be consumed: "12z" stops after 2 of its 3 characters and is refused.
    if (reading.used != parameter->value.size()) {
        // The driver's own words, so that they can be looked up in its log.
        throw CliError(parameter->name + "=" + parameter->value +
                       " - trailing garbage (hal_pi_gpio refuses to load)");
    }
    WarnAboutMask(name, parameter->value, reading, warnings);
    return reading.Value64BitSystem();
}

Plan DecodePiGpio(const LoadLine& line, Warnings& warnings) {
    // With both parameters left out, dir is all ones and exclude is 0, so every line of PinTable
    // becomes an output.
    const std::uint32_t dir = ReadMask(line, "dir", UINT32_MAX, warnings);
    const std::uint32_t exclude = ReadMask(line, "exclude", 0, warnings);
    Plan plan{};
    for (const PinColumn& column : PinTable) {
        const std::uint32_t bit = std::uint32_t{1} << column.bitPosition;
        // exclude wins over dir, whose bit is then not looked at. With dir=1 and exclude=2, the
        // line at bit 0 is an output, the one at bit 1 keeps its initial role, and one at bit 2 is
        // an input.
        if ((exclude & bit) != 0) {
            continue;
        }
        plan[column.columnIndex] = (dir & bit) != 0 ? Role::Output : Role::Input;
    }
    return plan;
}

// The lines of a comma-separated list of gpiod line names.
std::vector<const PinColumn*> ReadNameList(const LoadLine& line, std::string_view name,
                                           Warnings& warnings) {
    std::vector<const PinColumn*> columns;
    const Parameter* parameter = line.Find(name);
    if (parameter == nullptr) {
        WarnMissingParameter(line.driver, name, warnings);
        return columns;
    }
    // An empty value is a list of no lines; it must not reach the loop as one empty name.
    if (parameter->value.empty()) {
        return columns;
    }
    const std::vector<std::string_view> items = SplitAtCommas(parameter->value);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // "GPIO2," splits into "GPIO2" and an empty last item, which is reported here as a stray
        // comma; an empty item further forward goes on to ColumnByLineName.
        if (i > 0 && i + 1 == items.size() && items[i].empty()) {
            throw CliError(std::string(name) + "=" + parameter->value + " ends with a comma");
        }
        const PinColumn& column = ColumnByLineName(items[i], name);
        // Compares addresses, not spellings, so two names that lead to the same column count as a
        // repeat.
        if (std::ranges::find(columns, &column) != columns.end()) {
            throw CliError(LineName(column) + " is listed twice in " + std::string(name) +
                           "=: hal_gpio would fail to create its pins again");
        }
        columns.push_back(&column);
    }
    return columns;
}

Plan DecodeGpio(const LoadLine& line, Warnings& warnings) {
    Plan plan{};
    for (const PinColumn* column : ReadNameList(line, "inputs", warnings)) {
        AssignRole(plan, *column, Role::Input);
    }
    for (const PinColumn* column : ReadNameList(line, "outputs", warnings)) {
        AssignRole(plan, *column, Role::Output);
    }
    for (std::string_view modifier : GpioModifiers()) {
        // Modifiers are read only for their errors, such as a repeated line; the returned columns
        // are dropped, since modifiers change no role.
        if (line.Find(modifier) != nullptr) {
            Warnings ignored;  // a modifier left out is no news
            ReadNameList(line, modifier, ignored);
        }
    }
    return plan;
}

std::string JoinedPins(Driver driver, const PinColumn& column, Role role) {
    const std::string joined = Join(HalPinNames(driver, column, role), " ");
    return joined.empty() ? "-" : joined;
}

}  // namespace

DecodedLine DecodeLoadLine(std::string_view text, Warnings& warnings) {
    const LoadLine line = SplitLoadLine(text);
    DecodedLine decoded{line.driver, {}};
    decoded.plan =
        line.driver == Driver::PiGpio ? DecodePiGpio(line, warnings) : DecodeGpio(line, warnings);
    // Judges the finished plan, so it has to come after the roles are set.
    WarnRiskyLines(decoded.plan, warnings);
    return decoded;
}

std::string PlanTable(const DecodedLine& decoded) {
    std::vector<TextRow> rows{{"GPIO", "PIN", "ROLE", "HAL PINS"}};
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(decoded.plan, column);
        rows.push_back({std::to_string(column.gpio), std::to_string(column.headerPin),
                        std::string(RoleName(role)), JoinedPins(decoded.driver, column, role)});
    }
    return FormatTable(rows);
}

std::string Decode(std::string_view line, Warnings& warnings) {
    return PlanTable(DecodeLoadLine(line, warnings));
}

}  // namespace pimask::cli
