#include "finding.h"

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
    return "note";
}

}  // namespace

std::string FormatFinding(const Finding& finding) {
    // Appended, not concatenated: ":" + ... trips a false -Wrestrict in GCC 12 at -O2.
    std::string text = finding.path;
    if (finding.line > 0) {
        text.append(":").append(std::to_string(finding.line));
    }
    text.append(": ").append(SeverityName(finding.severity)).append(": ").append(finding.message);
    return text;
}

}  // namespace pimask::hal
