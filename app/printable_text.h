// Messages repeat what the user set (a platform name, a display name).
// Control characters in it must not reach the terminal raw, where an escape
// sequence could clear the screen or retitle the window, and invisible or
// direction-changing ones must not make a name look other than it is.
#pragma once

#include <QString>

namespace pimask::app {

// The text with each character that is not printable written out as the C
// language writes it: \a \b \t \n \v \f \r, \e for escape, \xHH for each
// byte of any other (its UTF-8 bytes), such as the C1 controls, U+200B, a
// byte order mark or U+202E; a backslash becomes \\ so that the escapes
// stay unambiguous. Printable characters are kept.
QString PrintableText(const QString& text);

}  // namespace pimask::app
