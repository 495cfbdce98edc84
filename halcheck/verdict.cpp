/*
 * Runs check and fit over one configuration and gathers what they return or throw into a single
 * Verdict. The driver commands are found once and handed to both halves; since they point into the
 * configuration, it must outlive the verdict. Fit goes through stages, and the first that objects
 * ends it: choice of driver, uses no load line can create, then Fit itself.
 */
#include "halcheck/verdict.h"

#include <utility>

#include "drivers/driver_error.h"
#include "halcheck/check.h"
#include "halcheck/fit_findings.h"

namespace pimask::halcheck {

namespace {

FitVerdict JudgeFit(const hal::Configuration& configuration, const DriverCommands& commands,
                    const VerdictRequest& request) {
    FitVerdict verdict;
    const DriverChoice choice = ChooseFitDriver(request.driver, configuration, commands);
    if (choice.problem) {
        // A configuration whose only HAL file is missing loads nothing: the
        // missing file is what to say.
        const std::optional<hal::Finding> missing = MissingFileRefusal(configuration);
        verdict.refusal.push_back(missing ? *missing : *choice.problem);
        return verdict;
    }
    verdict.driver = choice.driver;
    verdict.refusal = UncreatableUses(choice.driver, commands);
    if (!verdict.refusal.empty()) {
        return verdict;
    }
    // A copy, because the caller's request is const and its driver may differ from the one chosen.
    FitRequest fitRequest = request.request;
    fitRequest.driver = choice.driver;
    try {
        // Fit is handed the verdict's own warnings, so those it adds before refusing or throwing
        // stay there.
        FitResult fitted = Fit(fitRequest, configuration, commands, verdict.warnings);
        if (fitted.refused) {
            verdict.refusal.push_back(std::move(*fitted.refused));
        } else {
            verdict.fitted = std::move(fitted);
        }
    } catch (const FitError& error) {
        verdict.error = error.what();
    } catch (const drivers::DriverError& error) {
        // A line name the machine gives that hal_gpio cannot take.
        verdict.error = error.what();
    }
    return verdict;
}

}  // namespace

Verdict JudgeConfiguration(const hal::Configuration& configuration, const VerdictRequest& request) {
    Verdict verdict;
    verdict.commands = FindDriverCommands(configuration.commands);
    if (request.check) {
        const drivers::LineNameTable* names =
            request.request.machineNames ? &*request.request.machineNames : nullptr;
        verdict.findings = CheckConfiguration(configuration, verdict.commands, names);
        for (const hal::Finding& finding : verdict.findings) {
            // One finding of severity Error is enough; lesser ones leave the flag as it was.
            verdict.hasErrors |= finding.severity == hal::Severity::Error;
        }
    }
    if (request.fit) {
        verdict.fit = JudgeFit(configuration, verdict.commands, request);
    }
    return verdict;
}

}  // namespace pimask::halcheck
