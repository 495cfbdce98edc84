/*
 * Sorts the command words of check and fit into FILEs and options, then hands the result to the
 * configuration loader.
 */
#include "cli/file_options.h"

#include <array>

#include "cli/option_words.h"
#include "cli/outcome.h"
#include "hal/machine_settings.h"

namespace pimask::cli {

FileOptions ParseFileOptions(std::span<const std::string> args, bool fitOptions) {
    FileOptions options;
    // The table points into `options`, so a value taken below lands directly in the struct that is
    // returned.
    const std::array<ValueOption, 3> values{
        {{"--ini", &options.ini}, {"--names", &options.names}, {"--driver", &options.driver}}};
    // check takes the first two, fit all three.
    const std::span<const ValueOption> known = std::span(values).first(fitOptions ? 3 : 2);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // Every word after it is a FILE, even one that starts with '-'.
            options.files.insert(options.files.end(), args.begin() + std::ptrdiff_t(i) + 1,
                                 args.end());
            break;
        }
        // A lone "-" counts as a FILE, not as an option.
        if (!args[i].starts_with("-") || args[i] == "-") {
            options.files.push_back(args[i]);
            continue;
        }
        const OptionWord option = SplitOption(args[i]);
        // For check these flags are not tried, so --hex goes on to the unknown option error.
        if (fitOptions && (TakeFlag(option, "--hex", options.hex) ||
                           TakeFlag(option, "--in-place", options.inPlace))) {
            continue;
        }
        std::optional<std::string>* target = TargetOf(known, option.name);
        if (target == nullptr) {
            throw CliError("unknown option '" + args[i] + "'");
        }
        // TakeValue gives back the index to go on from, so a value that was the next word is not
        // read again as a FILE.
        i = TakeValue(option, args, i, *target);
    }
    if (options.files.empty()) {
        throw CliError(std::string(fitOptions ? "fit" : "check") +
                       " needs a FILE: an INI file or HAL files");
    }
    return options;
}

std::vector<hal::Configuration> LoadFiles(const FileOptions& options) {
    return hal::LoadConfigurations(options.files, options.ini, hal::MachineSettings());
}

}  // namespace pimask::cli
