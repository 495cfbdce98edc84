/*
 * Decides what a run does from its argument list. RunCli settles help first, then the version,
 * then an empty list, and otherwise hands the words after the command name to that command.
 */
#include "cli/run.h"

#include <algorithm>
#include <span>

#include "cli/commands.h"

namespace pimask::cli {

namespace {

bool Contains(const std::vector<std::string>& args, std::string_view word) {
    return std::find(args.begin(), args.end(), word) != args.end();
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& args) {
    // After "--" a word is a file's name or the line, even "--help".
    const std::vector<std::string> options(args.begin(), std::find(args.begin(), args.end(), "--"));
    if (Contains(options, "--help") || Contains(options, "-h")) {
        // Only the first word is looked up, so "fit --help" can show the command's own help but
        // "--help fit" does not look at "fit".
        const CliCommand* command = args.empty() ? nullptr : CommandByName(args.front());
        return {
            command != nullptr && !command->help.empty() ? std::string(command->help) : HelpText(),
            "", kExitOk};
    }
    if (Contains(options, "--version")) {
        return {VersionText(), "", kExitOk};
    }
    if (args.empty()) {
        return UsageError("no command given");
    }
    if (const CliCommand* command = CommandByName(args.front())) {
        return command->run(std::span(args).subspan(1));
    }
    // Commands are tried first; the dash only changes the wording of the error.
    if (args.front().starts_with("-")) {
        return UsageError("unknown option '" + args.front() + "'");
    }
    return UsageError("unknown command '" + args.front() + "' (use " + CommandNames() + ")");
}

}  // namespace pimask::cli
