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
    return joined.empty() ? "-" : Printable(joined);
}

}  // namespace

std::string PinListing(const Plan& plan, drivers::Driver driver,
                       const drivers::LineNameTable& names) {
    std::vector<TextRow> rows;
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
    std::vector<TextRow> rows{{"GPIO", "PIN", roleHeading, "HAL PINS"}};
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(decoded.plan, column);
        rows.push_back({std::to_string(column.gpio), std::to_string(column.headerPin),
                        std::string(RoleName(role)), JoinedPins(decoded, column, role)});
    }
    return FormatTable(rows);
}

}  // namespace pimask::cli
