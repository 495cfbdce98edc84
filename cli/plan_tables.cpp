/*
 * Builds the rows of two tables about a plan and has FormatTable lay them out. PinListing prints
 * one row for each HAL pin, so a line without pins does not show; PlanTable prints one row for
 * each line of PinTable, with its pins joined in the last cell. Both put the lines of kIdLines
 * first and then follow the order of PinTable, looking up names by Index(column).
 */
#include "cli/plan_tables.h"

#include <vector>

#include "cli/printable.h"
#include "cli/text_table.h"
#include "core/text.h"
#include "drivers/pin_names.h"

namespace pimask::cli {

namespace {

// The pins carry the line's name, which may come from the machine's GPIO
// chip: shown escaped, as every message is.
std::string JoinedPins(const drivers::DecodedLine& decoded, const PinColumn& column, Role role) {
    const std::string joined =
        Join(drivers::HalPinNames(decoded.driver, column, role, decoded.names[Index(column)]), " ");
    // A line without pins still gets a visible cell in its row.
    return joined.empty() ? "-" : Printable(joined);
}

}  // namespace

std::string PinListing(const Plan& plan, drivers::Driver driver,
                       const drivers::LineNameTable& names, const drivers::IdLineRoles& idRoles,
                       const drivers::IdLineNames* idNames) {
    std::vector<TextRow> rows;
    // One index serves kIdLines, idRoles and idNames, so the three must keep the same order.
    for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
        const drivers::IdLine& line = drivers::kIdLines[i];
        // Names passed by the caller win; without them the name is worked out from the line name
        // table.
        const std::string name =
            idNames != nullptr ? (*idNames)[i] : drivers::IdLineName(line, names);
        for (const std::string& pin : drivers::GpioLinePins(name, idRoles[i])) {
            rows.push_back({pin, std::string(line.pi5Name), "pin " + std::to_string(line.headerPin),
                            std::string(RoleName(idRoles[i]))});
        }
    }
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(plan, column);
        for (const std::string& pin :
             drivers::HalPinNames(driver, column, role, names[Index(column)])) {
            rows.push_back({Printable(pin), drivers::LineName(column),
                            "pin " + std::to_string(column.headerPin),
                            std::string(RoleName(role))});
        }
    }
    return FormatTable(rows);
}

std::string PlanTable(const drivers::DecodedLine& decoded) {
    const std::string roleHeading =
        decoded.readingsDiffer ? "ROLE (" + drivers::ReadingLabel(decoded.machine) + ")" : "ROLE";
    // The first row is the heading, and the rows below must have the same four cells.
    std::vector<TextRow> rows{{"GPIO", "PIN", roleHeading, "HAL PINS"}};
    // GPIO 0 and 1 only where hal_gpio's line names them.
    for (const drivers::IdLine& line : drivers::kIdLines) {
        // Walking kIdLines outside and the uses inside gives table order whatever the order of
        // decoded.idLines. The match is by address, so use.line has to point into kIdLines itself;
        // a line without a use gets no row.
        for (const drivers::DecodedLine::IdLineUse& use : decoded.idLines) {
            if (use.line == &line) {
                rows.push_back({std::to_string(line.gpio), std::to_string(line.headerPin),
                                std::string(RoleName(use.role)),
                                Join(drivers::GpioLinePins(use.name, use.role), " ")});
            }
        }
    }
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(decoded.plan, column);
        rows.push_back({std::to_string(column.gpio), std::to_string(column.headerPin),
                        std::string(RoleName(role)), JoinedPins(decoded, column, role)});
    }
    return FormatTable(rows);
}

}  // namespace pimask::cli
