/*
 * Runs check and fit on HAL configurations: the options are parsed, the files loaded with this
 * process's settings, and the findings or the load line turned into an Outcome. CliError and
 * hal::ReadError are caught here and become error outcomes, with or without the usage hint. check
 * reports its findings on stdout, whereas fit puts those that stop it on stderr.
 */
#include "hal_commands.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "error_outcome.h"
#include "fit_findings.h"
#include "hal/configuration.h"
#include "hal_check.h"
#include "hal_fit.h"
#include "line_names.h"
#include "options.h"
#include "printable.h"
#include "warnings.h"

namespace pimask::cli {

namespace {

// Where LinuxCNC's Debian package puts its hallib folder.
constexpr const char* kHalLibDir = "/usr/share/linuxcnc/hallib";

hal::LoadSettings Settings() {
    hal::LoadSettings settings;
    // An unset variable gives nullopt, while one set to nothing gives an empty string, so the
    // loader can tell the two apart.
    settings.environment = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    const char* halLib = std::getenv("HALLIB_DIR");
    std::error_code error;
    // An empty HALLIB_DIR counts as unset. Passing `error` keeps a failed folder test from
    // throwing; if neither place serves, halLibDir keeps its default.
    if (halLib != nullptr && *halLib != '\0') {
        settings.halLibDir = halLib;
    } else if (std::filesystem::is_directory(kHalLibDir, error)) {
        settings.halLibDir = kHalLibDir;
    }
    return settings;
}

std::vector<hal::Configuration> Load(const FileOptions& options) {
    return hal::LoadConfigurations(options.files, options.ini, Settings());
}

}  // namespace

Outcome RunCheck(std::span<const std::string> args) {
    try {
        const FileOptions options = ParseFileOptions(args, false);
        const std::optional<LineNameTable> names = ResolveMachineNames(options.names);
        std::string out;
        bool errors = false;
        for (const hal::Configuration& configuration : Load(options)) {
            for (const hal::Finding& finding :
                 CheckConfiguration(configuration, names ? &*names : nullptr)) {
                out += Printable(hal::FormatFinding(finding)) + "\n";
                // One finding of Error severity in one configuration is enough for kExitFindings;
                // findings of another severity are printed too but leave the status at kExitOk.
                errors |= finding.severity == hal::Severity::Error;
            }
        }
        return {std::move(out), "", errors ? kExitFindings : kExitOk};
    } catch (const CliError& error) {
        return UsageError(error.what());
    } catch (const hal::ReadError& error) {
        return DataError(error.what());
    }
}

namespace {

// Findings that stop fit: on stderr as check prints them, no line on stdout.
Outcome FitRefused(const std::vector<hal::Finding>& findings, bool inPlace) {
    std::string err;
    for (const hal::Finding& finding : findings) {
        err += Printable(hal::FormatFinding(finding)) + "\n";
    }
    err += std::string("pimask-cli: error: no load line written") +
           (inPlace ? "; nothing was changed" : "") + "\n";
    return {"", std::move(err), kExitFindings};
}

}  // namespace

Outcome RunFit(std::span<const std::string> args) {
    // These live outside the first try block so that it can end before the files are read: a
    // CliError thrown there gets the usage hint, while the same type thrown in the second block
    // does not.
    FileOptions options;
    FitRequest request;
    std::optional<Driver> asked;
    try {
        options = ParseFileOptions(args, true);
        if (options.driver) {
            asked = DriverByName(*options.driver);
            if (!asked) {
                throw CliError("unknown driver '" + *options.driver +
                               "' (use hal_pi_gpio or hal_gpio)");
            }
        }
        request.hex = options.hex;
        request.inPlace = options.inPlace;
        request.machineNames = ResolveMachineNames(options.names);
    } catch (const CliError& error) {
        return UsageError(error.what());
    }
    // From here on an error is about the files, not the command line.
    try {
        const std::vector<hal::Configuration> configurations = Load(options);
        // No configuration is refused just as several are, so front() below has an element to
        // return.
        if (configurations.size() != 1) {
            throw CliError("fit works on one configuration: one INI file, or HAL files");
        }
        const hal::Configuration& configuration = configurations.front();
        const DriverChoice choice = ChooseFitDriver(asked, configuration);
        if (choice.problem) {
            return FitRefused({*choice.problem}, request.inPlace);
        }
        request.driver = choice.driver;
        // These uses are looked for before Fit runs, so a refusal here returns no rewrite.
        const std::vector<hal::Finding> uncreatable =
            UncreatableUses(request.driver, configuration);
        if (!uncreatable.empty()) {
            return FitRefused(uncreatable, request.inPlace);
        }
        Warnings warnings;
        FitResult fitted = Fit(request, configuration, warnings);
        // The rewrite is only handed on in the Outcome; this function does not carry it out
        // itself.
        return {std::move(fitted.out), FormatWarnings(warnings), kExitOk,
                std::move(fitted.rewrite)};
    } catch (const CliError& error) {
        return DataError(error.what());
    } catch (const hal::ReadError& error) {
        return DataError(error.what());
    }
}

}  // namespace pimask::cli
