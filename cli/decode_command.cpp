// decode: reads a load line as its driver does and shows what the driver
// makes of each header line.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/plan_tables.h"
#include "core/text.h"
#include "drivers/target_machine.h"
#include "halcheck/decode_line.h"

namespace pimask::cli {

namespace {

struct DecodeArguments {
    std::string line;
    std::optional<std::string> names;  // --names
    std::optional<std::string> arch;   // --arch
};

// The words of decode's line, after its options and a "--" that ends them.
std::string LineWords(CommandArguments args) {
    const bool ended = !args.empty() && args.front() == "--";
    if (ended) {
        args = args.subspan(1);
    }
    if (args.empty()) {
        throw CliError("decode needs a load line, e.g. pimask-cli decode 'loadrt hal_pi_gpio ...'");
    }
    for (const std::string& word : args) {
        if (word.starts_with("-") && !ended) {
            throw CliError("unknown option '" + word + "'");
        }
    }
    return Join({args.begin(), args.end()}, " ");
}

// decode takes the line as one argument; a line the shell split into words
// (quotes forgotten) is joined again. --names NAMING and --arch ARCH (or
// --names=NAMING, --arch=ARCH) may come first, in either order, and "--"
// may end them.
DecodeArguments ParseDecodeArguments(CommandArguments args) {
    DecodeArguments parsed;
    const std::array<ValueOption, 2> options{
        {{"--names", &parsed.names}, {"--arch", &parsed.arch}}};
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const OptionWord option = SplitOption(args[i]);
        std::optional<std::string>* target = TargetOf(options, option.name);
        if (target == nullptr) {
            break;
        }
        i = TakeValue(option, args, i, *target);
    }
    parsed.line = LineWords(args.subspan(i));
    return parsed;
}

// What decode reads: the line, for which machine, with which line names.
struct DecodeRequest {
    std::string line;
    drivers::TargetMachine machine;
    std::optional<drivers::LineNameTable> names;
};

DecodeRequest ReadDecodeRequest(CommandArguments args) {
    DecodeArguments parsed = ParseDecodeArguments(args);
    drivers::TargetMachine machine = drivers::ThisMachine();
    if (parsed.arch) {
        const std::optional<drivers::TargetMachine> named = drivers::MachineByArch(*parsed.arch);
        if (!named) {
            throw CliError("unknown architecture '" + *parsed.arch + "' (use arm64 or armhf)");
        }
        machine = *named;
    }
    return {std::move(parsed.line), machine, ParseMachineNames(parsed.names)};
}

Outcome Decode(const DecodeRequest& request) {
    drivers::Warnings warnings;
    std::string out = PlanTable(halcheck::DecodeLine(
        request.line, warnings, request.names ? &*request.names : nullptr, request.machine));
    return {std::move(out), FormatWarnings(warnings), kExitOk};
}

}  // namespace

Outcome RunDecode(CommandArguments args) {
    return RunPhases([args] { return ReadDecodeRequest(args); }, Decode);
}

}  // namespace pimask::cli
