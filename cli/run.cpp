#include "run.h"

#include <algorithm>
#include <span>

#include "decode.h"
#include "encode.h"
#include "hal_commands.h"
#include "options.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

bool Contains(const std::vector<std::string>& args, std::string_view word) {
    return std::find(args.begin(), args.end(), word) != args.end();
}

// decode takes the line as one argument; a line the shell split into words
// (quotes forgotten) is joined again.
std::string DecodeArgument(std::span<const std::string> args) {
    if (args.empty()) {
        throw CliError("decode needs a load line, e.g. pimask-cli decode 'loadrt hal_pi_gpio ...'");
    }
    for (const std::string& word : args) {
        if (word.starts_with("-")) {
            throw CliError("unknown option '" + word + "'");
        }
    }
    return Join({args.begin(), args.end()}, " ");
}

std::string Dispatch(const std::vector<std::string>& args, Warnings& warnings) {
    const std::span<const std::string> rest = std::span(args).subspan(1);
    if (args.front() == "encode") {
        return Encode(ParseEncodeArguments(rest), warnings);
    }
    if (args.front() == "decode") {
        return Decode(DecodeArgument(rest), warnings);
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
    try {
        if (args.empty()) {
            throw CliError("no command given");
        }
        Warnings warnings;
        std::string out = Dispatch(args, warnings);
        return {std::move(out), FormatWarnings(warnings), kExitOk};
    } catch (const CliError& error) {
        return {"",
                "pimask-cli: error: " + std::string(error.what()) +
                    "\nTry 'pimask-cli --help' for more information.\n",
                kExitUsage};
    }
}

}  // namespace pimask::cli
