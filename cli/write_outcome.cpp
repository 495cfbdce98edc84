#include "write_outcome.h"

#include <cerrno>
#include <cstring>
#include <string>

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
    if (failure != 0) {
        errText +=
            "pimask-cli: error: writing standard output: " + std::string(std::strerror(failure)) +
            "\n";
    }
    // A failing standard error has no one left to tell.
    Write(errText, err);
    return failure != 0 ? kExitUsage : outcome.status;
}

}  // namespace pimask::cli
