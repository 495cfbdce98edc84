// check: a machine configuration's uses of the GPIO drivers' pins against
// what its load lines create.
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/file_options.h"
#include "cli/option_words.h"
#include "halcheck/check.h"

namespace pimask::cli {

namespace {

struct CheckArguments {
    FileOptions files;
    std::optional<drivers::LineNameTable> machineNames;
};

CheckArguments ParseCheckArguments(CommandArguments args) {
    // The order matters: the table is made from files.names, which is filled only once
    // ParseFileOptions has returned.
    CheckArguments parsed{ParseFileOptions(args, false), std::nullopt};
    parsed.machineNames = ParseMachineNames(parsed.files.names);
    return parsed;
}

Outcome Check(const CheckArguments& arguments) {
    // Points into arguments, so it holds for the whole of Check; null tells CheckConfiguration
    // that there is no table.
    const drivers::LineNameTable* names =
        arguments.machineNames ? &*arguments.machineNames : nullptr;
    std::string out;
    // Gathered over all the configurations, so one error in the first still gives kExitFindings
    // when the second has no findings; findings of any other severity leave it unchanged.
    bool errors = false;
    for (const hal::Configuration& configuration : LoadFiles(arguments.files)) {
        const std::vector<hal::Finding> findings =
            halcheck::CheckConfiguration(configuration, names);
        out += FormatFindings(findings);
        for (const hal::Finding& finding : findings) {
            errors |= finding.severity == hal::Severity::Error;
        }
    }
    return {std::move(out), "", errors ? kExitFindings : kExitOk};
}

}  // namespace

Outcome RunCheck(CommandArguments args) {
    return RunPhases([args] { return ParseCheckArguments(args); }, Check);
}

}  // namespace pimask::cli
