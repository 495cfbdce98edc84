/*
 * Provides the steps of reading one option: SplitOption's result goes to TakeFlag or TakeValue,
 * and TargetOf finds the optional that TakeValue fills. That optional also records that the option
 * was seen, which is how a repeat is noticed. What cannot be used throws a CliError.
 */
#include "cli/option_words.h"

#include "cli/outcome.h"

namespace pimask::cli {

OptionWord SplitOption(const std::string& word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
        return {word, std::nullopt};
    }
    return {word.substr(0, equals), word.substr(equals + 1)};
}

std::optional<std::string>* TargetOf(std::span<const ValueOption> options, std::string_view name) {
    for (const ValueOption& option : options) {
        if (option.name == name) {
            return option.target;
        }
    }
    return nullptr;
}

std::size_t TakeValue(const OptionWord& option, std::span<const std::string> args, std::size_t i,
                      std::optional<std::string>& target) {
    if (target.has_value()) {
        throw CliError(option.name + " is given twice");
    }
    if (option.inlineValue) {
        // "--out=" has a value, an empty one, so the next argument is left alone.
        target = option.inlineValue;
        return i;
    }
    if (i + 1 < args.size()) {
        target = args[i + 1];
        return i + 1;
    }
    throw CliError(option.name + " needs a value");
}

bool TakeFlag(const OptionWord& option, std::string_view flag, bool& value) {
    // A flag written with a value, such as "--hex=1", is not taken and `value` stays as it was.
    if (option.name != flag || option.inlineValue) {
        return false;
    }
    if (value) {
        throw CliError(std::string(flag) + " is given twice");
    }
    value = true;
    return true;
}

drivers::Driver ParseDriver(const std::string& name) {
    const std::optional<drivers::Driver> known = drivers::DriverByName(name);
    if (!known) {
        throw CliError("unknown driver '" + name + "' (use hal_pi_gpio or hal_gpio)");
    }
    return *known;
}

std::optional<drivers::LineNameTable> ParseMachineNames(const std::optional<std::string>& option) {
    std::optional<drivers::Naming> naming;
    if (option) {
        naming = drivers::NamingByName(*option);
        if (!naming) {
            throw CliError("unknown --names '" + *option + "' (use pi5 or pi4)");
        }
    }
    // `naming` is empty here only when the option was not given, as an unknown word has already
    // thrown.
    return drivers::MachineNames(naming);
}

}  // namespace pimask::cli
