// check: a machine configuration's uses of the GPIO drivers' pins against
// what its load lines create.
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/file_options.h"
#include "cli/option_words.h"
#include "halcheck/verdict.h"

namespace pimask::cli {

namespace {

struct CheckArguments {
    FileOptions files;
    std::optional<drivers::LineNameTable> machineNames;
};

CheckArguments ParseCheckArguments(CommandArguments args) {
    CheckArguments parsed{ParseFileOptions(args, false), std::nullopt};
    // The names option arrives as text inside the parsed file options, so the files have to be
    // parsed before the table can be made from it.
    parsed.machineNames = ParseMachineNames(parsed.files.names);
    return parsed;
}

Outcome Check(const CheckArguments& arguments) {
    std::string out;
    bool errors = false;
    for (const hal::Configuration& configuration : LoadFiles(arguments.files)) {
        halcheck::VerdictRequest request{true, false, std::nullopt, {}};
        request.request.machineNames = arguments.machineNames;
        const halcheck::Verdict verdict = halcheck::JudgeConfiguration(configuration, request);
        out += FormatFindings(verdict.findings);
        // The flag only ever goes from false to true: with configurations judged false, true,
        // false, the last one cannot clear the error and the exit code is still kExitFindings.
        errors |= verdict.hasErrors;
    }
    return {std::move(out), "", errors ? kExitFindings : kExitOk};
}

}  // namespace

Outcome RunCheck(CommandArguments args) {
    // Capturing args by value copies the span, not the strings it views; what the lambda returns
    // is what Check takes.
    return RunPhases([args] { return ParseCheckArguments(args); }, Check);
}

}  // namespace pimask::cli
