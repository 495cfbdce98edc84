// check and fit --in-place on any HAL file, run as pimask-cli runs them:
// each ends with status 0, 1 or 2, prints nothing on stdout with 2; a fit
// rewrites the file only with status 0 and only within its load line; the
// line it wrote passes check, and fitting the file again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cli/outcome.h"
#include "cli/run.h"
#include "cli/write_outcome.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"

namespace {

using pimask::cli::Outcome;
using pimask::fuzz::Require;
using pimask::fuzz::WriteScratchFile;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The run as main makes it: the outcome written (to nowhere), and only then
// the file rewritten. Returns the status it ends with.
int Run(const std::vector<std::string>& args, Outcome& outcome) {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): opened once, written to
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    outcome = pimask::cli::RunCli(args);
    Require(outcome.status >= 0 && outcome.status <= 2);
    Require(outcome.status != 2 || outcome.out.empty());
    Require(!outcome.rewrite || outcome.status == 0);
    return pimask::cli::WriteOutcome(outcome, nowhere, nowhere);
}

// The one line of `before` that `after` changed, or npos when the change
// runs over more than one line.
std::size_t ChangedLine(std::string_view before, std::string_view after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const std::string_view removed = before.substr(head, before.size() - head - tail);
    const std::string_view added = after.substr(head, after.size() - head - tail);
    if (removed.find('\n') != std::string_view::npos ||
        added.find('\n') != std::string_view::npos) {
        return std::string_view::npos;
    }
    if (head == 0) {
        return 0;
    }
    const std::size_t start = before.rfind('\n', head - 1);
    return start == std::string_view::npos ? 0 : start + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = pimask::fuzz::AsText(data, size);
    // "source" could reach a file outside the folder, which fit would then
    // rewrite: such inputs are left out.
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower.find("source") != std::string::npos) {
        return 0;
    }
    const std::string path = WriteScratchFile("m.hal", text);
    Outcome outcome;
    Run({"check", path}, outcome);
    const int status = Run({"fit", "--in-place", path}, outcome);
    const std::string after = ReadFile(path);
    if (after == text) {
        return 0;
    }
    Require(status == 0 && outcome.rewrite && after == outcome.rewrite->contents);
    const std::size_t line = ChangedLine(text, after);
    Require(line != std::string_view::npos);
    Require(text.substr(line, text.find('\n', line) - line).find("loadrt") != std::string::npos);
    // The changed line holds the load line fit printed, which passes check
    // on its own (with the functions added, which check wants of a driver
    // whose lines are used).
    const std::string written = outcome.out.substr(0, outcome.out.find('\n'));
    Require(after.substr(line, after.find('\n', line) - line).find(written) != std::string::npos);
    const std::string driver = written.substr(7, written.find(' ', 7) - 7);
    const std::string lineFile = WriteScratchFile(
        "line.hal", written + "\naddf " + driver + ".read t\naddf " + driver + ".write t\n");
    Outcome checked;
    Require(Run({"check", lineFile}, checked) == 0);
    Outcome again;
    Require(Run({"fit", "--in-place", path}, again) == 0 && !again.rewrite);
    Require(ReadFile(path) == after);
    return 0;
}
