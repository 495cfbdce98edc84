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
std::string NameList(const Plan& plan, Role role, std::string_view parameter) {
    std::vector<std::string> names;
    for (const PinColumn& column : PinTable) {
        if (RoleOf(plan, column) == role) {
            names.push_back(LineName(column));
        }
    }
    if (names.empty()) {
        return {};
    }
    std::string list(" ");
    list.append(parameter).append("=").append(Join(names, ","));
    return list;
}

std::string PinListing(const Plan& plan, Driver driver) {
    std::vector<TextRow> rows;
    for (const PinColumn& column : PinTable) {
        const Role role = RoleOf(plan, column);
        for (const std::string& pin : HalPinNames(driver, column, role)) {
            rows.push_back({pin, LineName(column), "pin " + std::to_string(column.headerPin),
                            std::string(RoleName(role))});
        }
    }
    return FormatTable(rows);
}

}  // namespace

Plan PlanFromLists(const EncodeRequest& request) {
    Plan plan{};
    for (const PinColumn* column : ParseLineList(request.outputs, "--out")) {
        AssignRole(plan, *column, Role::Output);
    }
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
    for (const Section section : kSections) {
        BuildBinary(form, section);
        BuildDecimal(form, section);
    }
    BuildResult(form);
    return form;
}

std::string EncodeLoadLine(const Plan& plan, Driver driver, bool hex) {
    if (driver == Driver::Gpio) {
        return "loadrt hal_gpio" + NameList(plan, Role::Input, "inputs") +
               NameList(plan, Role::Output, "outputs");
    }
    const FormState form = FillInWindow(plan);
    return hex ? HexLine(form) : form.Text(TextBox::Result);
}

std::string Encode(const EncodeRequest& request, Warnings& warnings) {
    if (request.hex && request.driver != Driver::PiGpio) {
        throw CliError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    const Plan plan = PlanFromLists(request);
    WarnRiskyLines(plan, warnings);
    return EncodeLoadLine(plan, request.driver, request.hex) + "\n\n" +
           PinListing(plan, request.driver);
}

}  // namespace pimask::cli
