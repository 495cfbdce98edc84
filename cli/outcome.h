// What one run of pimask-cli produces, and every exit status it can end
// with. Commands return an Outcome instead of printing, so the tests call the
// tool as a function; WriteOutcome prints it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drivers/warnings.h"
#include "hal/finding.h"

namespace pimask::cli {

class PreparedRewrite;

// The exit statuses.
inline constexpr int kExitOk = 0;
// check found errors; fit found what stops it from writing a line.
inline constexpr int kExitFindings = 1;
// A wrong command line, data a command cannot use, output that could not be
// written.
inline constexpr int kExitError = 2;

// A file to rewrite, but only once stdout is written: a run whose result
// could not be told must change nothing.
struct FileRewrite {
    std::string path;
    std::string contents;
    // The bytes the new contents were made from: the file is rewritten only
    // while it still holds exactly these.
    std::shared_ptr<const std::string> checked;
    // The new file, written beside the file and waiting to be renamed over
    // it; made by WriteOutcome when the command did not.
    std::shared_ptr<PreparedRewrite> prepared;
};

// A file the command writes in place of stdout (-o FILE), once stdout is
// written, whole or not at all.
struct OutputFile {
    std::string path;
    std::string contents;
};

struct Outcome {
    std::string out;  // stdout
    std::string err;  // stderr
    int status = kExitOk;
    std::optional<FileRewrite> rewrite = std::nullopt;
    std::optional<OutputFile> output = std::nullopt;
};

// A wrong command line (or a file the tool cannot rewrite). The message is
// one sentence without the program name or a line end.
class CliError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A wrong command line, with the hint where to read how it goes.
Outcome UsageError(const std::string& message);

// The command's work, once its arguments are read. Every error the libraries
// throw (a load line or plan the drivers refuse, a file that cannot be read,
// a line fit cannot write), and a CliError, is about the data, not the
// command line: its message on stderr without the hint, status 2.
Outcome GuardData(const std::function<Outcome()>& work);

// A command in its two phases: `parse` reads the arguments, where a CliError
// is a wrong command line; then `work` runs on them, as GuardData.
template <typename Parse, typename Work>
Outcome RunPhases(Parse parse, Work work) {
    std::optional<decltype(parse())> arguments;
    try {
        arguments.emplace(parse());
    } catch (const CliError& error) {
        return UsageError(error.what());
    }
    return GuardData([&work, &arguments] { return work(*arguments); });
}

// Every warning on its own line, prefixed with the program name.
std::string FormatWarnings(const drivers::Warnings& warnings);

// Every finding on its own line, as editors jump to them.
std::string FormatFindings(const std::vector<hal::Finding>& findings);

}  // namespace pimask::cli
