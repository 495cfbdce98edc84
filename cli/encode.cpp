/*
 * Turns lists of header lines and their roles into a driver's load line and a table of the HAL
 * pins it creates. Encode first builds a Plan, which the warnings, the load line and the listing
 * then read without changing it. For hal_pi_gpio the plan is played into a FormState and the masks
 * are taken from its boxes; hal_gpio's line is written from the plan and the name table alone.
 */
#include "encode.h"

#include <vector>

#include "core/commands.h"
#include "core/conversions.h"
#include "hex_text.h"
#include "line_list.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

// The masks as the window's decimal boxes hold them, rewritten in hex.
std::string HexLine(const FormState& form) {
    const auto mask = [&form](TextBox box) {
        return HexText(static_cast<std::uint32_t>(TextToInteger(form.Text(box))));
    };
    return PiGpioLoadLine(mask(TextBox::DirDecimal), mask(TextBox::ExcludeDecimal));
}

// "inputs=GPIO22,GPIO23" in GPIO order, or nothing when no line has the role.
std::string NameList(const Plan& plan, Role role, std::string_view parameter,
                     const LineNameTable& lineNames) {
    std::vector<std::string> names;
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == role) {
            names.push_back(lineNames[column.columnIndex]);
        }
    }
    if (names.empty()) {
        return {};
    }
    // The leading space lets EncodeLoadLine append the list straight to the module name: with only
    // GPIO22 and GPIO23 as inputs the line is "loadrt hal_gpio inputs=GPIO22,GPIO23", and the
    // empty outputs list adds no stray space.
    std::string list(" ");
    list.append(parameter).append("=").append(Join(names, ","));
    return list;
}

}  // namespace

std::string PinListing(const Plan& plan, Driver driver, const LineNameTable& names) {
    std::vector<TextRow> rows;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(plan, column);
        for (const std::string& pin :
             HalPinNames(driver, column, role, names[column.columnIndex])) {
            rows.push_back({pin, LineName(column), "pin " + std::to_string(column.headerPin),
                            std::string(RoleName(role))});
        }
    }
    return FormatTable(rows);
}

void WarnPi4Names(const Plan& plan, Warnings& warnings) {
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == Role::Unused) {
            continue;
        }
        if (std::optional<std::string> warning = Pi4NameWarning(LineName(column))) {
            warnings.push_back(std::move(*warning));
        }
    }
}

Plan PlanFromLists(const EncodeRequest& request) {
    Plan plan{};
    for (const PinColumn* column : ParseLineList(request.outputs, "--out")) {
        AssignRole(plan, *column, Role::Output);
    }
    // Inputs go in after the outputs, so a line named in both lists meets its second role here.
    for (const PinColumn* column : ParseLineList(request.inputs, "--in")) {
        AssignRole(plan, *column, Role::Input);
    }
    return plan;
}

FormState FillInWindow(const Plan& plan) {
    FormState form;
    for (const PinColumn& column : PinTable) {
        switch (RoleOf(plan, column)) {
            case Role::Output:
                MarkOutput(form, column);
                break;
            case Role::Input:
                MarkUsed(form, column);  // the direction cell keeps its start "0"
                break;
            case Role::Unused:
                MarkUnused(form, column);
                break;
        }
    }
    // The builders are handed only the form, so the cells must be marked first, and the decimal
    // boxes must be filled before HexLine reads them.
    for (const Section section : kSections) {
        BuildBinary(form, section);
        BuildDecimal(form, section);
    }
    BuildResult(form);
    return form;
}

std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex, const LineNameTable& names) {
    if (driver == Driver::Gpio) {
        return "loadrt hal_gpio" + NameList(plan, Role::Input, "inputs", names) +
               NameList(plan, Role::Output, "outputs", names);
    }
    // `hex` matters only from here on, as hal_gpio's line has no masks.
    const FormState form = FillInWindow(plan);
    return hex ? HexLine(form) : form.Text(TextBox::Result);
}

std::string Encode(const EncodeRequest& request, Warnings& warnings) {
    const Plan plan = PlanFromLists(request);
    WarnRiskyLines(plan, warnings);
    // Without machine names the lines fall back to the GPIOn table below, and a Pi 4 may name some
    // of them otherwise.
    if (request.driver == Driver::Gpio && !request.machineNames) {
        WarnPi4Names(plan, warnings);
    }
    // One table serves both the load line and the listing, so their names agree.
    const LineNameTable names = request.machineNames.value_or(KnownLineNames(Naming::Pi5));
    return EncodeLoadLine(plan, request.driver, request.hex, names) + "\n\n" +
           PinListing(plan, request.driver, names);
}

}  // namespace pimask::cli
