#include "run.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "decode.h"
#include "encode.h"
#include "error_outcome.h"
#include "hal_commands.h"
#include "line_names.h"
#include "options.h"
#include "target_machine.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

bool Contains(const std::vector<std::string>& args, std::string_view word) {
    return std::find(args.begin(), args.end(), word) != args.end();
}

struct DecodeArguments {
    std::string line;
    std::optional<std::string> names;  // --names
    std::optional<std::string> arch;   // --arch
};

// decode takes the line as one argument; a line the shell split into words
// (quotes forgotten) is joined again. --names NAMING and --arch ARCH (or
// --names=NAMING, --arch=ARCH) may come first, in either order.
DecodeArguments ParseDecodeArguments(std::span<const std::string> args) {
    DecodeArguments parsed;
    const std::array<std::pair<std::string, std::optional<std::string>*>, 2> options{{
        {"--names", &parsed.names},
        {"--arch", &parsed.arch},
    }};
    bool took = true;
    while (!args.empty() && took) {
        took = false;
        const std::string& word = args.front();
        for (const auto& [name, value] : options) {
            if (word != name && !word.starts_with(name + "=")) {
                continue;
            }
            if (value->has_value()) {
                throw CliError(name + " is given twice");
            }
            if (word == name) {
                if (args.size() < 2) {
                    throw CliError(name + " needs a value");
                }
                *value = args[1];
                args = args.subspan(2);
            } else {
                *value = word.substr(name.size() + 1);
                args = args.subspan(1);
            }
            took = true;
            break;
        }
    }
    if (args.empty()) {
        throw CliError("decode needs a load line, e.g. pimask-cli decode 'loadrt hal_pi_gpio ...'");
    }
    for (const std::string& word : args) {
        if (word.starts_with("-")) {
            throw CliError("unknown option '" + word + "'");
        }
    }
    parsed.line = Join({args.begin(), args.end()}, " ");
    return parsed;
}

// A command's work, once its arguments are read.
using Work = std::function<std::string(Warnings&)>;

// Throws CliError for a wrong command line; the work throws it for data the
// command cannot use.
Work ParseCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw CliError("no command given");
    }
    const std::span<const std::string> rest = std::span(args).subspan(1);
    if (args.front() == "encode") {
        return [request = ParseEncodeArguments(rest)](Warnings& warnings) {
            return Encode(request, warnings);
        };
    }
    if (args.front() == "decode") {
        DecodeArguments decode = ParseDecodeArguments(rest);
        TargetMachine machine = ThisMachine();
        if (decode.arch) {
            const std::optional<TargetMachine> named = MachineByArch(*decode.arch);
            if (!named) {
                throw CliError("unknown architecture '" + *decode.arch + "' (use arm64 or armhf)");
            }
            machine = *named;
        }
        return [line = std::move(decode.line), names = ResolveMachineNames(decode.names),
                machine](Warnings& warnings) {
            return Decode(line, warnings, names ? &*names : nullptr, machine);
        };
    }
    if (args.front().starts_with("-")) {
        throw CliError("unknown option '" + args.front() + "'");
    }
    throw CliError("unknown command '" + args.front() + "' (use encode, decode, check or fit)");
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& args) {
    if (Contains(args, "--help") || Contains(args, "-h")) {
        return {HelpText(), "", kExitOk};
    }
    if (Contains(args, "--version")) {
        return {VersionText(), "", kExitOk};
    }
    if (!args.empty() && args.front() == "check") {
        return RunCheck(std::span(args).subspan(1));
    }
    if (!args.empty() && args.front() == "fit") {
        return RunFit(std::span(args).subspan(1));
    }
    Work work;
    try {
        work = ParseCommand(args);
    } catch (const CliError& error) {
        return UsageError(error.what());
    }
    try {
        Warnings warnings;
        std::string out = work(warnings);
        return {std::move(out), FormatWarnings(warnings), kExitOk};
    } catch (const CliError& error) {
        return DataError(error.what());
    }
}

}  // namespace pimask::cli
