/*
 * Looks up a command by its exact name in a fixed table and compares the number of tokens after it
 * with what the table allows. The table gives one number per command, and the two flags open it
 * upwards or downwards. Only the count is judged, not what the arguments say.
 */
#include "halcmd_commands.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pimask::cli {

namespace {

struct CommandArity {
    std::string_view name;
    int arguments;       // the number a command needs
    bool more = false;   // takes any number beyond them
    bool fewer = false;  // may leave them out
};

// halcmd's command table (src/hal/utils/halcmd.c), LinuxCNC 2.9.
constexpr std::array<CommandArity, 38> kCommands{{
    {"addf", 2, true},
    {"alias", 3},
    {"delf", 2, false, true},
    {"delsig", 1},
    {"debug", 1},
    {"echo", 0},
    {"getp", 1},
    {"gets", 1},
    {"print", 1, false, true},
    {"ptype", 1},
    {"stype", 1},
    {"help", 1, false, true},
    {"linkpp", 2},
    {"linkps", 2},
    {"linksp", 2},
    {"list", 1, true},
    {"loadrt", 1, true},
    {"loadusr", 0, true},
    {"lock", 1, false, true},
    {"net", 1, true},
    {"newsig", 2},
    {"save", 2, false, true},
    {"setexact_for_test_suite_only", 0},
    {"setp", 2},
    {"sets", 2},
    {"show", 1, true, true},
    {"source", 1},
    {"start", 0},
    {"status", 1, false, true},
    {"stop", 0},
    {"unalias", 2},
    {"unecho", 0},
    {"unlinkp", 1},
    {"unload", 1},
    {"unloadrt", 1},
    {"unloadusr", 1},
    {"unlock", 1, false, true},
    {"waitusr", 1},
}};

// "delf a b c" gives "delf requires at most 2 arguments, 3 given". The bound brings its own
// trailing blank.
std::string Requires(const CommandArity& command, std::string_view bound, int given) {
    return std::string(command.name) + " requires " + std::string(bound) +
           std::to_string(command.arguments) + " arguments, " + std::to_string(given) + " given";
}

}  // namespace

bool IsHalcmdCommand(const std::string& name) {
    return std::any_of(kCommands.begin(), kCommands.end(),
                       [&name](const CommandArity& command) { return command.name == name; });
}

std::string HalcmdCommandProblem(const std::vector<std::string>& tokens) {
    if (tokens.empty()) {
        return {};
    }
    for (const CommandArity& command : kCommands) {
        if (command.name != tokens.front()) {
            continue;
        }
        // The command's own name is the first token and is not counted.
        const int given = static_cast<int>(tokens.size()) - 1;
        if (given < command.arguments && !command.fewer) {
            return Requires(command, command.more ? "at least " : "", given);
        }
        // With both flags set, as for show, neither test can fail and any count passes.
        if (given > command.arguments && !command.more) {
            return Requires(command, command.fewer ? "at most " : "", given);
        }
        // A name in the table is settled here and never reaches the short form below: "getp = 5"
        // is judged as getp with two arguments and refused.
        return {};
    }
    // "NAME = VALUE" is halcmd's short form of setp.
    if (tokens.size() == 3 && tokens[1] == "=") {
        return {};
    }
    return "Unknown command '" + tokens.front() + "'";
}

}  // namespace pimask::cli
