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
    std::string where = finding.path;
    if (finding.line > 0) {
        where += ":" + std::to_string(finding.line);
    }
    return where + ": " + SeverityName(finding.severity) + ": " + finding.message;
}

}  // namespace pimask::hal
