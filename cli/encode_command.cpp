// encode: from lists of outputs and inputs to the driver's load line and the
// HAL pins it creates.
#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/plan_tables.h"
#include "drivers/driver_error.h"
#include "drivers/encode.h"
#include "drivers/line_list.h"

namespace pimask::cli {

namespace {

using drivers::Driver;

struct EncodeArguments {
    std::string outputs;  // a LIST, see drivers/line_list.h
    std::string inputs;
    bool hex = false;  // hal_pi_gpio only: masks as 0x...
    Driver driver = Driver::PiGpio;
    // hal_gpio: the names of the machine the line is for; without them the
    // lines are GPIOn, with a warning for each that a Pi 4 names otherwise.
    std::optional<drivers::LineNameTable> machineNames;
};

// --out LIST, --in LIST, --hex, --driver NAME, --names N; a value may also
// follow as --out=LIST.
EncodeArguments ParseEncodeArguments(CommandArguments args) {
    std::optional<std::string> outputs;
    std::optional<std::string> inputs;
    std::optional<std::string> driver;
    std::optional<std::string> names;
    bool hex = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionWord option = SplitOption(args[i]);
        if (TakeFlag(option, "--hex", hex)) {
            continue;
        }
        const std::array<ValueOption, 4> values{
            {{"--out", &outputs}, {"--in", &inputs}, {"--driver", &driver}, {"--names", &names}}};
        std::optional<std::string>* target = TargetOf(values, option.name);
        if (target == nullptr) {
            throw CliError(args[i].starts_with("-") ? "unknown option '" + args[i] + "'"
                                                    : "unexpected argument '" + args[i] + "'");
        }
        i = TakeValue(option, args, i, *target);
    }

    EncodeArguments parsed;
    parsed.outputs = outputs.value_or("");
    parsed.inputs = inputs.value_or("");
    parsed.hex = hex;
    parsed.machineNames = ParseMachineNames(names);
    if (driver) {
        parsed.driver = ParseDriver(*driver);
    }
    if (parsed.hex && parsed.driver != Driver::PiGpio) {
        throw CliError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    return parsed;
}

struct ListedPlan {
    Plan plan{};
    drivers::IdLineRoles idRoles{};  // hal_gpio only
};

// Throws DriverError for a bad item or a line given two roles. hal_gpio also
// takes GPIO 0 and 1; hal_pi_gpio drives 2 to 27 only.
ListedPlan PlanFromLists(const EncodeArguments& arguments) {
    ListedPlan listed;
    for (const auto& [list, option, role] : {std::tuple{&arguments.outputs, "--out", Role::Output},
                                             std::tuple{&arguments.inputs, "--in", Role::Input}}) {
        if (arguments.driver == Driver::PiGpio) {
            for (const PinColumn* column : drivers::ParseLineList(*list, option)) {
                drivers::AssignRole(listed.plan, *column, role);
            }
            continue;
        }
        const drivers::GpioLineList lines = drivers::ParseGpioLineList(*list, option);
        for (const PinColumn* column : lines.columns) {
            drivers::AssignRole(listed.plan, *column, role);
        }
        for (const drivers::IdLine* line : lines.idLines) {
            Role& current =
                listed.idRoles[static_cast<std::size_t>(line - drivers::kIdLines.data())];
            if (current != Role::Unused && current != role) {
                throw drivers::DriverError(
                    drivers::DescribeIdLine(*line) + " is given two roles: " +
                    std::string(RoleName(current)) + " and " + std::string(RoleName(role)));
            }
            current = role;
        }
    }
    return listed;
}

// The load line, a blank line, then one line per HAL pin created, in GPIO
// order.
Outcome Encode(const EncodeArguments& arguments) {
    const auto [plan, idRoles] = PlanFromLists(arguments);
    drivers::Warnings warnings;
    for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
        if (idRoles[i] != Role::Unused) {
            drivers::WarnIdLine(drivers::kIdLines[i], idRoles[i], warnings);
        }
    }
    drivers::WarnRiskyLines(plan, warnings);
    const drivers::LineNameTable names =
        arguments.machineNames.value_or(drivers::KnownLineNames(drivers::Naming::Pi5));
    if (arguments.driver == Driver::Gpio && !arguments.machineNames) {
        for (std::size_t i = 0; i < drivers::kIdLines.size(); ++i) {
            const drivers::IdLine& line = drivers::kIdLines[i];
            if (idRoles[i] != Role::Unused) {
                if (auto warning = drivers::IdLinePi4NameWarning(line, line.pi5Name)) {
                    warnings.push_back(std::move(*warning));
                }
            }
        }
        drivers::WarnPi4Names(plan, names, warnings);
    }
    if (arguments.driver == Driver::Gpio) {
        drivers::CheckLineNames(plan, names);
    }
    std::string out =
        drivers::EncodeLoadLine(plan, arguments.driver, arguments.hex, names, idRoles) + "\n\n" +
        PinListing(plan, arguments.driver, names, idRoles);
    return {std::move(out), FormatWarnings(warnings), kExitOk};
}

}  // namespace

Outcome RunEncode(CommandArguments args) {
    return RunPhases([args] { return ParseEncodeArguments(args); }, Encode);
}

}  // namespace pimask::cli
