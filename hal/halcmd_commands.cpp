#include "hal/halcmd_commands.h"

#include <array>

#include "core/utf8.h"

namespace pimask::hal {

namespace {

// A row of halcmd's table: A_ZERO to A_THREE, and the flags A_PLUS,
// A_OPTIONAL and A_REMOVE_ARROWS. (A_TILDE, the expansion of ~ in paths, has
// no bearing on what the check reads.)
struct CommandRow {
    std::string_view name;
    int arguments;              // the number a command needs
    bool plus = false;          // takes any number beyond them
    bool optional = false;      // may leave them out
    bool removeArrows = false;  // drops "=>", "<=" and "<=>" first
};

constexpr bool kPlus = true;
constexpr bool kOptional = true;
constexpr bool kRemoveArrows = true;

// clang-format off
constexpr std::array<CommandRow, 38> kCommands{{
    {"addf",      2, kPlus},
    {"alias",     3},
    {"delf",      2, false, kOptional},
    {"delsig",    1},
    {"debug",     1},
    {"echo",      0},
    {"getp",      1},
    {"gets",      1},
    {"print",     1, false, kOptional},
    {"ptype",     1},
    {"stype",     1},
    {"help",      1, false, kOptional},
    {"linkpp",    2, false, false, kRemoveArrows},
    {"linkps",    2, false, false, kRemoveArrows},
    {"linksp",    2, false, false, kRemoveArrows},
    {"list",      1, kPlus},
    {"loadrt",    1, kPlus},
    {"loadusr",   0, kPlus},
    {"lock",      1, false, kOptional},
    {"net",       1, kPlus, false, kRemoveArrows},
    {"newsig",    2},
    {"save",      2, false, kOptional},
    {"setexact_for_test_suite_only", 0},
    {"setp",      2},
    {"sets",      2},
    {"show",      1, kPlus, kOptional},
    {"source",    1},
    {"start",     0},
    {"status",    1, false, kOptional},
    {"stop",      0},
    {"unalias",   2},
    {"unecho",    0},
    {"unlinkp",   1},
    {"unload",    1},
    {"unloadrt",  1},
    {"unloadusr", 1},
    {"unlock",    1, false, kOptional},
    {"waitusr",   1},
}};
// clang-format on

const CommandRow* RowOf(std::string_view name) {
    for (const CommandRow& row : kCommands) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// halcmd's short form of setp: three tokens, the middle one "=", and a first
// one that is no command.
bool IsAssignment(const std::vector<std::string>& tokens) {
    return tokens.size() == 3 && tokens[1] == "=" && RowOf(tokens[0]) == nullptr;
}

std::string Requires(const CommandRow& command, std::string_view bound, int given) {
    return std::string(command.name) + " requires " + std::string(bound) +
           std::to_string(command.arguments) + " arguments, " + std::to_string(given) + " given";
}

// net's own words for a signal without pins. A blank that is not ASCII,
// as copied from a web page, joins the signal and its pin into one word.
std::string NoPin(const std::string& signal) {
    std::string problem(kNoPin);
    const std::string nonAscii = NonAsciiCharacters(signal);
    if (!nonAscii.empty()) {
        problem += ": the signal name '" + signal + "' holds " + NotAscii(nonAscii) +
                   ", and halcmd splits words only at ASCII blanks";
    }
    return problem;
}

}  // namespace

std::vector<std::string> HalcmdTokens(const std::vector<std::string>& tokens) {
    if (tokens.empty()) {
        return tokens;
    }
    if (IsAssignment(tokens)) {
        return {"setp", tokens[0], tokens[2]};
    }
    const CommandRow* row = RowOf(tokens.front());
    if (row == nullptr || !row->removeArrows) {
        return tokens;
    }
    std::vector<std::string> kept;
    for (const std::string& token : tokens) {
        if (token != "=>" && token != "<=" && token != "<=>") {
            kept.push_back(token);
        }
    }
    return kept;
}

std::string HalcmdProblem(const std::vector<std::string>& tokens) {
    if (tokens.empty() || IsAssignment(tokens)) {
        return {};
    }
    const CommandRow* command = RowOf(tokens.front());
    if (command == nullptr) {
        return "Unknown command '" + tokens.front() + "'";
    }
    const int given = static_cast<int>(HalcmdTokens(tokens).size()) - 1;
    if (given < command->arguments && !command->optional) {
        return Requires(*command, command->plus ? "at least " : "", given);
    }
    if (given > command->arguments && !command->plus) {
        return Requires(*command, command->optional ? "at most " : "", given);
    }
    if (command->name == "net" && given == 1) {
        return NoPin(HalcmdTokens(tokens)[1]);
    }
    return {};
}

}  // namespace pimask::hal
