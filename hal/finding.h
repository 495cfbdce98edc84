// What a check reports: one line per finding, in the form editors jump to.
#pragma once

#include <string>

namespace pimask::hal {

enum class Severity { Error, Warning, Note };

struct Finding {
    std::string path;
    int line = 0;  // 0 when the finding is about the file as a whole
    Severity severity = Severity::Error;
    std::string message;
};

// "PATH:LINE", or PATH alone for line 0: where a finding or a message points.
std::string Place(const std::string& path, int line);

// "PATH:LINE: error: MESSAGE" (or "PATH: note: ..." without a line), no line end.
std::string FormatFinding(const Finding& finding);

}  // namespace pimask::hal
