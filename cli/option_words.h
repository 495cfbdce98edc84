// The pieces every command's option parsing shares: an option word with its
// value ("--out=LIST" or "--out LIST"), flags, and the values that name a
// driver or a table of line names.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drivers/driver.h"
#include "drivers/line_names.h"

namespace pimask::cli {

// One option word, split at its first '=': "--out=17" has the value "17".
struct OptionWord {
    std::string name;
    std::optional<std::string> inlineValue;
};
OptionWord SplitOption(const std::string& word);

// An option that takes a value, and where the value goes.
struct ValueOption {
    std::string_view name;
    std::optional<std::string>* target;
};

// The target of the option of that name, or nullptr.
std::optional<std::string>* TargetOf(std::span<const ValueOption> options, std::string_view name);

// Stores the value of `option` (inline after "=", or the argument after
// args[i]) in `target`; returns the index of the last argument used. Throws
// CliError for an option given twice or without its value.
std::size_t TakeValue(const OptionWord& option, std::span<const std::string> args, std::size_t i,
                      std::optional<std::string>& target);

// Sets `value` for the flag `flag`; false for any other option word. Throws
// CliError for a flag given twice.
bool TakeFlag(const OptionWord& option, std::string_view flag, bool& value);

// --driver's value. Throws CliError for a driver of another name.
drivers::Driver ParseDriver(const std::string& name);

// --names's value read, and the table it stands for; without --names, the
// names of this machine's GPIO chips, or none. Throws CliError for an
// unknown value.
std::optional<drivers::LineNameTable> ParseMachineNames(const std::optional<std::string>& option);

}  // namespace pimask::cli
