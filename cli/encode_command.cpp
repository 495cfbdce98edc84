// encode: from lists of outputs and inputs to the driver's load line and the
// HAL pins it creates.
#include <array>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/plan_tables.h"
#include "drivers/encode.h"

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

// The load line, a blank line, then one line per HAL pin created, in GPIO
// order.
Outcome Encode(const EncodeArguments& arguments) {
    const Plan plan = PlanOfLists(arguments.outputs, arguments.inputs);
    drivers::Warnings warnings;
    drivers::WarnRiskyLines(plan, warnings);
    const drivers::LineNameTable names =
        arguments.machineNames.value_or(drivers::KnownLineNames(drivers::Naming::Pi5));
    if (arguments.driver == Driver::Gpio && !arguments.machineNames) {
        drivers::WarnPi4Names(plan, names, warnings);
    }
    std::string out = drivers::EncodeLoadLine(plan, arguments.driver, arguments.hex, names) +
                      "\n\n" + PinListing(plan, arguments.driver, names);
    return {std::move(out), FormatWarnings(warnings), kExitOk};
}

}  // namespace

Outcome RunEncode(CommandArguments args) {
    return RunPhases([args] { return ParseEncodeArguments(args); }, Encode);
}

}  // namespace pimask::cli
