// What a single-line box takes of a pasted or dropped text.
#pragma once

#include <QString>

namespace pimask::widgets {

// The text up to its first line break (line feed, carriage return, line
// tabulation, form feed, next line, line separator or paragraph separator:
// Unicode's mandatory breaks). Every other character is kept as it is.
QString PastedLine(const QString& text);

}  // namespace pimask::widgets
