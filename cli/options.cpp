/*
 * Turns a command's arguments into a request or a set of file options, and holds the help and
 * version texts. Both parsers walk the words once: flags are tried first, then the name is looked
 * up in a table of ValueOption, and TakeValue fills the target found and moves the index past a
 * value that stands in the next word. An option that matches neither throws a CliError. Checks
 * that need the whole command line wait until the walk is over, so options may come in any order.
 */
#include "options.h"

#include <array>
#include <optional>
#include <string_view>

namespace pimask::cli {

namespace {

// One option word with its value, taken from "--name=value" or the next word.
struct OptionWord {
    std::string name;
    // Has no value when the word has no '='. "--out=" does have one, an empty string, so the next
    // word is not used for it.
    std::optional<std::string> inlineValue;
};

OptionWord SplitOption(const std::string& word) {
    // Only the first '=' splits, so a value may hold more of them: "--ini=a=b.ini" gives "--ini"
    // and "a=b.ini".
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
        return {word, std::nullopt};
    }
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Stores the value of `option` (inline after "=", or the next argument) in
// `target`; returns the index of the last argument used.
std::size_t TakeValue(const OptionWord& option, std::span<const std::string> args, std::size_t i,
                      std::optional<std::string>& target) {
    // The target doubles as the mark that the option was seen, so a repeat is refused even with
    // the same value.
    if (target.has_value()) {
        throw CliError(option.name + " is given twice");
    }
    if (option.inlineValue) {
        target = option.inlineValue;
        return i;
    }
    // The next word is taken whatever it looks like: in "--out --hex" the value is "--hex" and the
    // flag is not set.
    if (i + 1 < args.size()) {
        target = args[i + 1];
        // The caller makes this its loop index, and the loop's own ++i steps past the value: with
        // "--out" at 0 and "17" at 1, the next word read is 2.
        return i + 1;
    }
    throw CliError(option.name + " needs a value");
}

// Sets `value` for the flag `flag`; false for any other option word.
bool TakeFlag(const OptionWord& option, std::string_view flag, bool& value) {
    // "--hex=1" is not the flag. Returning false sends it on to the value options, where it is
    // reported as unknown.
    if (option.name != flag || option.inlineValue) {
        return false;
    }
    if (value) {
        throw CliError(std::string(flag) + " is given twice");
    }
    value = true;
    return true;
}

struct ValueOption {
    std::string_view name;
    // Not owned: the optional belongs to the parser and must outlive the table.
    std::optional<std::string>* target;
};

// The whole name must match, so "--dr" is not taken for "--driver" and gives nullptr.
std::optional<std::string>* TargetOf(std::span<const ValueOption> options, std::string_view name) {
    for (const ValueOption& option : options) {
        if (option.name == name) {
            return option.target;
        }
    }
    return nullptr;
}

}  // namespace

EncodeRequest ParseEncodeArguments(std::span<const std::string> args) {
    EncodeRequest request;
    std::optional<std::string> outputs;
    std::optional<std::string> inputs;
    std::optional<std::string> driver;
    std::optional<std::string> names;
    bool hex = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionWord option = SplitOption(args[i]);
        if (TakeFlag(option, "--hex", hex)) {
            continue;
        }
        const std::array<ValueOption, 4> values{
            {{"--out", &outputs}, {"--in", &inputs}, {"--driver", &driver}, {"--names", &names}}};
        std::optional<std::string>* target = TargetOf(values, option.name);
        if (target == nullptr) {
            // encode takes no plain arguments, so a word without a dash is an error as well. The
            // message quotes the whole word, with any "=value" part.
            throw CliError(args[i].starts_with("-") ? "unknown option '" + args[i] + "'"
                                                    : "unexpected argument '" + args[i] + "'");
        }
        i = TakeValue(option, args, i, *target);
    }

    request.outputs = outputs.value_or("");
    request.inputs = inputs.value_or("");
    request.hex = hex;
    request.machineNames = ResolveMachineNames(names);
    // Without --driver the request keeps the default of EncodeRequest.
    if (driver) {
        const std::optional<Driver> known = DriverByName(*driver);
        if (!known) {
            throw CliError("unknown driver '" + *driver + "' (use hal_pi_gpio or hal_gpio)");
        }
        request.driver = *known;
    }
    // Tested once the driver is settled, so --hex is refused with hal_gpio whichever of the two
    // options comes first.
    if (request.hex && request.driver != Driver::PiGpio) {
        throw CliError("--hex is for hal_pi_gpio's masks; hal_gpio takes line names");
    }
    return request;
}

// Stores the values of --ini, --names and --driver as plain text and leaves their meaning to the
// caller. --hex is not compared with the driver here; Fit does that.
FileOptions ParseFileOptions(std::span<const std::string> args, bool fitOptions) {
    FileOptions options;
    // The targets are fields of `options`, so a value taken lands directly in the result. --driver
    // must stay last, because check's table is cut off before it.
    const std::array<ValueOption, 3> values{
        {{"--ini", &options.ini}, {"--names", &options.names}, {"--driver", &options.driver}}};
    // check takes the first two, fit all three.
    const std::span<const ValueOption> known = std::span(values).first(fitOptions ? 3 : 2);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A lone "-" counts as a file name. Files keep the order given, which matters because HAL
        // files are read in order.
        if (!args[i].starts_with("-") || args[i] == "-") {
            options.files.push_back(args[i]);
            continue;
        }
        const OptionWord option = SplitOption(args[i]);
        // For check the flags are not tried, so --hex and --in-place reach the lookup and are
        // reported as unknown options.
        if (fitOptions && (TakeFlag(option, "--hex", options.hex) ||
                           TakeFlag(option, "--in-place", options.inPlace))) {
            continue;
        }
        std::optional<std::string>* target = TargetOf(known, option.name);
        if (target == nullptr) {
            throw CliError("unknown option '" + args[i] + "'");
        }
        i = TakeValue(option, args, i, *target);
    }
    if (options.files.empty()) {
        throw CliError(std::string(fitOptions ? "fit" : "check") +
                       " needs a FILE: an INI file or HAL files");
    }
    return options;
}

// The text must begin right after the opening parenthesis, or the output would start with an empty
// line. Options, defaults and exit statuses are written out by hand, so a change to the parsers
// above or to the status constants needs one here.
std::string HelpText() {
    return R"(Usage: pimask-cli encode [--out LIST] [--in LIST] [--hex] [--driver DRIVER] [--names N]
       pimask-cli decode [--names N] [--arch arm64|armhf] 'LINE'
       pimask-cli check [--ini FILE] [--names N] FILE...
       pimask-cli fit [--ini FILE] [--names N] [--hex] [--driver DRIVER] [--in-place]
                      FILE...
       pimask-cli --help | --version

encode  Writes the LinuxCNC load line for a wiring plan, then the HAL pins the
        driver creates. A LIST is comma-separated: GPIO numbers (17 or GPIO17)
        or header pins (pin11). Lines not named are left unused (excluded).
        --hex writes hal_pi_gpio's masks in hexadecimal; --driver hal_gpio
        writes the line for the libgpiod driver instead.
decode  Reads a 'loadrt hal_pi_gpio ...' or 'loadrt hal_gpio ...' line as the
        driver does and shows, for each of GPIO 2 to 27, its header pin, its
        role and the HAL pins created for it. A mask wider than 32 bits
        reads as all ones on armhf (32-bit) and as its low 32 bits on arm64:
        decode reads as this machine does, --arch as the one named.
check   Reads a machine configuration as LinuxCNC does (an INI file: its
        [HAL]HALFILE, HALCMD and POSTGUI_HALFILE entries; or HAL files, read
        in order) and checks every use of the drivers' pins and functions
        against what the load lines create. One finding per line on stdout:
        PATH:LINE: error: ... or warning: ... or note: ...
        --ini FILE gives HAL files their [SECTION]KEY values.
fit     Writes the load line that creates exactly the pins the configuration
        uses, and its pins, as encode does, for the driver the configuration
        loads or uses. --in-place also rewrites that line in the file that
        holds it, once the output is written. A use of the driver's names
        that no load line creates is reported as check does, and then no
        line is written.
--names pi5|pi4  hal_gpio's line names: GPIOn (Pi 5) or a Pi 4 kernel's
        (SDA1, TXD1, ...). Without it, the names of this machine's GPIO chips,
        or GPIOn with a warning for each line a Pi 4 names otherwise.
DRIVER  hal_pi_gpio (encode's default) or hal_gpio; fit's must be the one
        the configuration uses.

Warnings of encode, decode and fit go to stderr. Exit status: 0 on success,
2 on an error; check exits 1 when it finds errors, fit when it finds uses no
load line creates or no driver to fit (findings on stderr, no line written).
See pimask-cli(1).
)";
}

// PIMASK_VERSION must be a string literal, as it is joined to its neighbours at compile time.
std::string VersionText() {
    return "pimask-cli " PIMASK_VERSION "\n";
}

}  // namespace pimask::cli
