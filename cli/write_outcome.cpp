#include "write_outcome.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "printable.h"
#include "replace_file.h"

namespace pimask::cli {

namespace {

// 0 when all of text reached the stream, else the error number.
int Write(const std::string& text, std::FILE* stream) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    if (std::fflush(stream) == 0 && written && std::ferror(stream) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

}  // namespace

int WriteOutcome(const Outcome& outcome, std::FILE* out, std::FILE* err) {
    const int failure = Write(outcome.out, out);
    std::string errText = outcome.err;
    int status = outcome.status;
    if (failure != 0) {
        errText +=
            "pimask-cli: error: writing standard output: " + std::string(std::strerror(failure)) +
            (outcome.rewrite ? "; " + outcome.rewrite->path + " was not changed" : "") + "\n";
        status = kExitUsage;
    } else if (outcome.rewrite) {
        try {
            ReplaceFileContents(outcome.rewrite->path, outcome.rewrite->contents);
        } catch (const CliError& error) {
            errText += "pimask-cli: error: " + Printable(error.what()) + "\n";
            status = kExitUsage;
        }
    }
    // A failing standard error has no one left to tell.
    Write(errText, err);
    return status;
}

}  // namespace pimask::cli
