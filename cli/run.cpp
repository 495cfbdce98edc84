#include "run.h"

#include <algorithm>
#include <span>

#include "decode.h"
#include "encode.h"
#include "options.h"
#include "printable.h"
#include "text_table.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

bool Contains(const std::vector<std::string>& args, std::string_view word) {
    return std::find(args.begin(), args.end(), word) != args.end();
}

std::string Dispatch(const std::vector<std::string>& args, Warnings& warnings) {
    const std::span<const std::string> rest = std::span(args).subspan(1);
    if (args.front() == "encode") {
        return Encode(ParseEncodeArguments(rest), warnings);
    }
    if (args.front() == "decode") {
        return Decode(ParseDecodeArguments(rest), warnings);
    }
    if (args.front().starts_with("-")) {
        throw CliError("unknown option '" + args.front() + "'");
    }
    throw CliError("unknown command '" + args.front() + "' (use encode or decode)");
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& args) {
    if (Contains(args, "--help") || Contains(args, "-h")) {
        return {HelpText(), "", kExitOk};
    }
    if (Contains(args, "--version")) {
        return {VersionText(), "", kExitOk};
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
                "pimask-cli: error: " + Printable(error.what()) +
                    "\nTry 'pimask-cli --help' for more information.\n",
                kExitUsage};
    }
}

}  // namespace pimask::cli
