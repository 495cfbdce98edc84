/*
 * Turns failures and message lists into text for an Outcome; nothing here prints. GuardData runs a
 * command's work and gives the exception types it lists an empty stdout, the message on stderr and
 * status 2, while UsageError adds the help hint to the same shape. RunPhases picks between them: a
 * CliError thrown while arguments are read goes to UsageError, one thrown by the work ends in
 * GuardData.
 */
#include "cli/outcome.h"

#include <filesystem>

#include "cli/printable.h"
#include "drivers/driver_error.h"
#include "hal/configuration.h"
#include "halcheck/fit.h"
#include "port/port_error.h"

namespace pimask::cli {

namespace {

// Data the command cannot work with (a load line, a file): the command line
// was fine, so no hint.
Outcome DataError(const std::string& message) {
    return {"", "pimask-cli: error: " + Printable(message) + "\n", kExitError};
}

}  // namespace

Outcome UsageError(const std::string& message) {
    return {"",
            "pimask-cli: error: " + Printable(message) +
                "\nTry 'pimask-cli --help' for more information.\n",
            kExitError};
}

Outcome GuardData(const std::function<Outcome()>& work) {
    // An exception of a type not caught below, such as std::bad_alloc, passes through to the
    // caller.
    try {
        return work();
    } catch (const drivers::DriverError& error) {
        return DataError(error.what());
    } catch (const halcheck::FitError& error) {
        return DataError(error.what());
    } catch (const hal::ReadError& error) {
        return DataError(error.what());
    } catch (const port::PortError& error) {
        return DataError(error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        return DataError(error.what());
    } catch (const CliError& error) {
        return DataError(error.what());
    }
}

std::string FormatWarnings(const drivers::Warnings& warnings) {
    std::string text;
    // The line end is added after Printable has run, so it is never escaped with the text; an
    // empty list gives an empty string.
    for (const std::string& warning : warnings) {
        text.append("pimask-cli: warning: ").append(Printable(warning)).append("\n");
    }
    return text;
}

std::string FormatFindings(const std::vector<hal::Finding>& findings) {
    std::string text;
    for (const hal::Finding& finding : findings) {
        text.append(Printable(hal::FormatFinding(finding))).append("\n");
    }
    return text;
}

}  // namespace pimask::cli
