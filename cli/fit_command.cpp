// fit: the load line that creates exactly the pins a configuration uses.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/file_options.h"
#include "cli/option_words.h"
#include "cli/plan_tables.h"
#include "cli/replace_file.h"
#include "halcheck/verdict.h"

namespace pimask::cli {

namespace {

struct FitArguments {
    FileOptions files;
    std::optional<drivers::Driver> asked;  // --driver
    halcheck::FitRequest request;          // its driver is chosen once the files are read
};

FitArguments ParseFitArguments(CommandArguments args) {
    FitArguments parsed;
    parsed.files = ParseFileOptions(args, true);
    if (parsed.files.driver) {
        parsed.asked = ParseDriver(*parsed.files.driver);
    }
    parsed.request.hex = parsed.files.hex;
    parsed.request.inPlace = parsed.files.inPlace;
    parsed.request.machineNames = ParseMachineNames(parsed.files.names);
    return parsed;
}

// Findings that stop fit: on stderr as check prints them, no line on stdout.
Outcome FitRefused(const std::vector<hal::Finding>& findings, bool inPlace) {
    std::string err = FormatFindings(findings);
    err += std::string("pimask-cli: error: no load line written") +
           (inPlace ? "; nothing was changed" : "") + "\n";
    return {"", std::move(err), kExitFindings};
}

Outcome FitOnce(const FitArguments& arguments) {
    const std::vector<hal::Configuration> configurations = LoadFiles(arguments.files);
    if (configurations.size() != 1) {
        throw CliError("fit works on one configuration: one INI file, or HAL files");
    }
    halcheck::VerdictRequest request{false, true, arguments.asked, arguments.request};
    halcheck::FitVerdict verdict =
        halcheck::JudgeConfiguration(configurations.front(), request).fit;
    if (!verdict.error.empty()) {
        throw CliError(verdict.error);
    }
    if (!verdict.fitted) {
        return FitRefused(verdict.refusal, arguments.request.inPlace);
    }
    halcheck::FitResult& fitted = *verdict.fitted;
    Outcome outcome{
        fitted.line + "\n\n" +
            PinListing(fitted.plan, verdict.driver, fitted.names, fitted.idRoles, &fitted.idNames),
        FormatWarnings(verdict.warnings), kExitOk};
    if (fitted.rewrite) {
        outcome.rewrite =
            FileRewrite{std::move(fitted.rewrite->path), std::move(fitted.rewrite->contents),
                        std::move(fitted.rewrite->checked), nullptr};
    }
    return outcome;
}

// The fit, with the file it rewrites locked, found to hold the bytes the new
// text was made from, and the new text written beside it. A file that
// changed since it was read (another run of fit, an editor) is read and
// fitted again, under the lock this time, so that a run that waited for
// another works on that one's result.
Outcome Fit(const FitArguments& arguments) {
    std::shared_ptr<LockedFile> lock;
    for (int reading = 0; reading < 3; ++reading) {
        Outcome outcome = FitOnce(arguments);
        if (!outcome.rewrite) {
            return outcome;
        }
        FileRewrite& rewrite = *outcome.rewrite;
        if (!lock || lock->path() != rewrite.path) {
            lock.reset();  // one lock at a time, so two runs never wait for each other
            lock = std::make_shared<LockedFile>(rewrite.path);
        }
        if (lock->Holds(*rewrite.checked)) {
            rewrite.prepared = std::make_shared<PreparedRewrite>(std::move(lock), rewrite.checked,
                                                                 rewrite.contents);
            return outcome;
        }
    }
    throw CliError(
        "the configuration's files keep changing while fit reads them; nothing was "
        "changed");
}

}  // namespace

Outcome RunFit(CommandArguments args) {
    return RunPhases([args] { return ParseFitArguments(args); }, Fit);
}

}  // namespace pimask::cli
