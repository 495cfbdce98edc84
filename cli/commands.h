// pimask-cli's commands: one row each, from which the help is made and by
// which RunCli finds what to run. Each command reads its own arguments (all
// those after its name) and returns its whole outcome.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/outcome.h"

namespace pimask::cli {

using CommandArguments = std::span<const std::string>;

struct CliCommand {
    std::string_view name;
    // The synopsis after "pimask-cli ", its lines after the first indented
    // to stand under the help's "Usage: pimask-cli ".
    std::string_view usage;
    // The help's paragraph, its lines after the first indented by eight.
    std::string_view summary;
    Outcome (*run)(CommandArguments args);
    // The command's own help, for "pimask-cli COMMAND --help": its options,
    // what it reads and its exit statuses; empty for the general help.
    std::string_view help = {};
};

// In the order the help lists them.
std::span<const CliCommand> Commands();

// The command of that name, or nullptr.
const CliCommand* CommandByName(std::string_view name);

// "encode, decode, check or fit".
std::string CommandNames();

std::string HelpText();
std::string VersionText();

// `encode [--out LIST] [--in LIST] [--hex] [--driver NAME] [--names N]`.
Outcome RunEncode(CommandArguments args);
// `decode [--names N] [--arch ARCH] LINE`.
Outcome RunDecode(CommandArguments args);
// `check [--ini FILE] [--names N] FILE...`: findings on stdout, exit 0
// without errors, 1 with errors, 2 when a file cannot be read or the
// arguments are wrong (nothing on stdout then).
Outcome RunCheck(CommandArguments args);
// `fit [--ini FILE] [--names N] [--hex] [--driver NAME] [--in-place] FILE...`:
// the line on stdout and exit 0; exit 1, findings on stderr and no line when
// a use is one no load line creates or there is no driver to fit; exit 2
// like check. The --in-place rewrite is left to WriteOutcome, for after
// stdout.
Outcome RunFit(CommandArguments args);
// `sheet [--driver D] [--names N] [--format svg|txt] [-o FILE] [--date D]
// PLAN|LINE|FILE...`: the wiring sheet on stdout or in FILE; exit 1 and the
// findings on stderr when check finds errors in the configuration; 2 like
// check.
Outcome RunSheet(CommandArguments args);

// `port [--driver NAME] [--names N] [--map LIST] [--out DIR] [--dry-run]
// CONFIG`: the wiring table on stdout and the new folder written, exit 0;
// 1 when the written port does not check clean; 2 when the configuration
// cannot be ported (the reason on stderr, nothing written).
Outcome RunPort(CommandArguments args);

}  // namespace pimask::cli
