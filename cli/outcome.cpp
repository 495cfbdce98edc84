/*
 * Builds the Outcome of a failed run and the text for warnings and findings. Both error functions
 * leave stdout empty and set kExitError; GuardData runs a command's work and turns the four error
 * types it knows into a DataError.
 */
#include "cli/outcome.h"

#include "cli/printable.h"
#include "drivers/driver_error.h"
#include "hal/configuration.h"
#include "halcheck/fit.h"

namespace pimask::cli {

Outcome UsageError(const std::string& message) {
    return {"",
            "pimask-cli: error: " + Printable(message) +
                "\nTry 'pimask-cli --help' for more information.\n",
            kExitError};
}

Outcome DataError(const std::string& message) {
    return {"", "pimask-cli: error: " + Printable(message) + "\n", kExitError};
}

Outcome GuardData(const std::function<Outcome()>& work) {
    // Other exceptions, such as std::bad_alloc, pass through to the caller.
    try {
        return work();
    } catch (const drivers::DriverError& error) {
        return DataError(error.what());
    } catch (const halcheck::FitError& error) {
        return DataError(error.what());
    } catch (const hal::ReadError& error) {
        return DataError(error.what());
    } catch (const CliError& error) {
        return DataError(error.what());
    }
}

std::string FormatWarnings(const drivers::Warnings& warnings) {
    std::string text;
    for (const std::string& warning : warnings) {
        // Printable gets the warning alone, so the line end added after it stays a real one. No
        // warnings give an empty text.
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
