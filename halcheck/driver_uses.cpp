/*
 * Walks a configuration's commands and picks out the ones that load a GPIO driver, and the names
 * by which others use its pins, parameters and functions. Loads and uses are taken from commands
 * that pass IsRunnable; the signal names and the test for a mention of a driver look at every
 * command given. The loads and uses hold pointers to elements of the commands vector, so that
 * vector must outlive them and must not be resized meanwhile.
 */
#include "halcheck/driver_uses.h"

#include <algorithm>

#include "hal/halcmd_commands.h"

namespace pimask::halcheck {

namespace {

using drivers::Driver;
using Tokens = std::vector<std::string>;

std::string WithoutQuotes(std::string text) {
    std::erase_if(text, [](char c) { return c == '"' || c == '\''; });
    return text;
}

// A name in quotes counts too: halcmd keeps the quotes as part of the name,
// so that name never exists.
void AddUse(std::vector<DriverUse>& uses, const hal::HalCommand& command, const std::string& name,
            UseKind kind) {
    // Quotes are dropped just to recognise the driver; the use keeps the name as written, so later
    // stages can still see them. A name of neither driver adds nothing.
    if (const std::optional<Driver> driver = drivers::DriverOfName(WithoutQuotes(name))) {
        uses.push_back({&command, name, kind, *driver});
    }
}

// Unlike WithoutQuotes this leaves single quotes in place, because the result is the parameter as
// rtapi_app gets it.
std::string WithoutDoubleQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// The commands halcmd can run: a line it refuses before running (an
// unterminated quote, an unknown command, too few arguments) is left out,
// but one with a substitution it could not resolve is kept, its reference
// as written.
bool IsRunnable(const hal::HalCommand& command) {
    return (command.prepared.problem.empty() || command.prepared.unresolved) &&
           hal::HalcmdProblem(command.prepared.tokens).empty();
}

}  // namespace

std::vector<DriverLoad> DriverLoads(const std::vector<hal::HalCommand>& commands) {
    std::vector<DriverLoad> loads;
    for (const hal::HalCommand& command : commands) {
        const Tokens& tokens = command.prepared.tokens;
        if (!IsRunnable(command) || tokens.size() < 2 || tokens[0] != "loadrt") {
            continue;
        }
        if (const std::optional<Driver> driver = drivers::DriverByName(tokens[1])) {
            DriverLoad load{&command, *driver, {}};
            for (std::size_t i = 2; i < tokens.size(); ++i) {
                load.parameters.push_back(WithoutDoubleQuotes(tokens[i]));
            }
            loads.push_back(std::move(load));
        }
    }
    return loads;
}

DriverCommands FindDriverCommands(const std::vector<hal::HalCommand>& commands) {
    return {DriverLoads(commands), DriverUses(commands)};
}

std::vector<DriverUse> DriverUses(const std::vector<hal::HalCommand>& commands) {
    std::vector<DriverUse> uses;
    for (const hal::HalCommand& command : commands) {
        if (!IsRunnable(command)) {
            continue;
        }
        // The branches below know command words alone, so NAME = VALUE counts as a SetPin use
        // through HalcmdTokens giving it in the setp form.
        const Tokens tokens = hal::HalcmdTokens(command.prepared.tokens);
        if (tokens.size() < 2) {
            continue;
        }
        const std::string& verb = tokens[0];
        if (verb == "net") {
            AddUse(uses, command, tokens[1], UseKind::NetSignal);
            for (std::size_t i = 2; i < tokens.size(); ++i) {
                AddUse(uses, command, tokens[i], UseKind::NetPin);
            }
        } else if (verb == "linkps" || verb == "linkpp") {
            // For linkps the second argument is a signal and is passed over, while linkpp has a
            // pin in both places and can add two uses. In linksp the order is turned round, so its
            // pin is the second argument.
            AddUse(uses, command, tokens[1], UseKind::LinkPin);
            if (verb == "linkpp" && tokens.size() > 2) {
                AddUse(uses, command, tokens[2], UseKind::LinkPin);
            }
        } else if (verb == "linksp" && tokens.size() > 2) {
            AddUse(uses, command, tokens[2], UseKind::LinkPin);
        } else if (verb == "setp") {
            AddUse(uses, command, tokens[1], UseKind::SetPin);
        } else if (verb == "sets") {
            AddUse(uses, command, tokens[1], UseKind::SetSignal);
        } else if (verb == "addf") {
            AddUse(uses, command, tokens[1], UseKind::AddFunction);
        }
    }
    return uses;
}

std::set<std::string> SignalNames(const std::vector<hal::HalCommand>& commands) {
    std::set<std::string> signals;
    for (const hal::HalCommand& command : commands) {
        // No IsRunnable here: a line that halcmd refuses still adds its signal name.
        const Tokens tokens = hal::HalcmdTokens(command.prepared.tokens);
        if (tokens.size() < 2) {
            continue;
        }
        const std::string& verb = tokens[0];
        if (verb == "net" || verb == "newsig" || verb == "linksp") {
            signals.insert(tokens[1]);
        } else if (verb == "linkps" && tokens.size() > 2) {
            signals.insert(tokens[2]);
        }
    }
    return signals;
}

bool ConcernsGpioDrivers(const hal::HalCommand& command) {
    // The names are searched for anywhere in a token, so quotes around them do not matter. Both
    // searches are needed, since "hal_pi_gpio." does not contain "hal_gpio.".
    return std::any_of(command.prepared.tokens.begin(), command.prepared.tokens.end(),
                       [](const std::string& token) {
                           return drivers::DriverByName(token) ||
                                  token.find("hal_pi_gpio.") != std::string::npos ||
                                  token.find("hal_gpio.") != std::string::npos;
                       });
}

}  // namespace pimask::halcheck
