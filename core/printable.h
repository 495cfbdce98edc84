// Messages repeat what the user gave (arguments, a load line, the words of a
// file, a display's name). Control characters in it must not reach a
// terminal raw, where an escape sequence could retitle the window or worse,
// and invisible or direction-changing ones must not make a name look other
// than it is: every message of pimask-cli and every text of the user's that
// the window shows passes through here (the window through ui/qt_text.h).
#pragma once

#include <string>
#include <string_view>

namespace pimask {

// The text with each control character written out as ls -b and the C
// language write it: \a \b \t \n \v \f \r, \e for escape, \xHH for the
// others, the C1 controls and bytes that are not UTF-8; a backslash becomes
// \\ so that the escapes stay unambiguous. Printable UTF-8 is kept, but
// for the characters that show as nothing or as a plain space and those
// that change the text's direction (U+00A0, U+200B, U+202E, U+FEFF, ...):
// \u00a0, or \U000e0001 beyond U+FFFF.
std::string Printable(std::string_view text);

}  // namespace pimask
