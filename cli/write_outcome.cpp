/*
 * Carries out a finished Outcome: standard output first, then the output file or the rewrite, and
 * standard error last. Each step runs only if the one before it worked, and a failure adds a line
 * to the error text and sets the status to kExitError.
 */
#include "cli/write_outcome.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "cli/output_file.h"
#include "cli/printable.h"
#include "cli/replace_file.h"

namespace pimask::cli {

namespace {

// 0 when all of text reached the stream, else the error number. errno is
// read right after the call that failed, while it still says why.
int Write(const std::string& text, std::FILE* stream) {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        const int error = errno;
        // Zero means success to the caller, so a failure that left errno at zero is reported as
        // EIO.
        return error != 0 ? error : EIO;
    }
    if (std::fflush(stream) != 0) {
        const int error = errno;
        return error != 0 ? error : EIO;
    }
    // The stream's error flag also remembers a failure from before this call.
    return std::ferror(stream) != 0 ? EIO : 0;
}

}  // namespace

int WriteOutcome(const Outcome& outcome, std::FILE* out, std::FILE* err) {
    const int failure = Write(outcome.out, out);
    // A copy, because later steps append to it; it is written once they are all done.
    std::string errText = outcome.err;
    int status = outcome.status;
    if (failure != 0) {
        errText +=
            "pimask-cli: error: writing standard output: " + std::string(std::strerror(failure)) +
            (outcome.rewrite ? "; " + outcome.rewrite->path + " was not changed" : "") + "\n";
        status = kExitError;
        // The new text was prepared beforehand and must not be put in place now.
        if (outcome.rewrite && outcome.rewrite->prepared) {
            outcome.rewrite->prepared->Discard();
        }
    } else if (outcome.output) {
        try {
            WriteOutputFile(outcome.output->path, outcome.output->contents);
        } catch (const CliError& error) {
            errText += "pimask-cli: error: " + Printable(error.what()) + "\n";
            status = kExitError;
        }
    } else if (outcome.rewrite) {
        try {
            const FileRewrite& rewrite = *outcome.rewrite;
            if (rewrite.prepared) {
                rewrite.prepared->Commit();
            } else {
                // Nothing was prepared, so the file is locked, prepared and committed in one go. A
                // CliError from any of the three ends in the catch below.
                PreparedRewrite(std::make_shared<LockedFile>(rewrite.path), rewrite.checked,
                                rewrite.contents)
                    .Commit();
            }
        } catch (const CliError& error) {
            errText += "pimask-cli: error: " + Printable(error.what()) + "\n";
            status = kExitError;
        }
    }
    // A failing standard error has no one left to tell.
    Write(errText, err);
    return status;
}

}  // namespace pimask::cli
