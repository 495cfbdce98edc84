/*
 * Builds a finding's text by joining its place, a lower-case severity word and the message with ":
 * ".
 */
#include "hal/finding.h"

namespace pimask::hal {

namespace {

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            break;
    }
    // Also catches a value outside the enumerators, so every path returns a string.
    return "note";
}

}  // namespace

std::string Place(const std::string& path, int line) {
    // A negative line, like 0, gives the path alone.
    return line > 0 ? path + ":" + std::to_string(line) : path;
}

std::string FormatFinding(const Finding& finding) {
    std::string text = Place(finding.path, finding.line);
    text.append(": ").append(SeverityName(finding.severity)).append(": ").append(finding.message);
    return text;
}

}  // namespace pimask::hal
