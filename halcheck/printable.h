// Messages repeat what the user gave (arguments, a load line, the words of a
// file). Control characters in it must not reach a terminal raw, where an
// escape sequence could retitle the window or worse, so every message of
// pimask-cli passes through here, and the window shows check's findings as
// pimask-cli prints them.
#pragma once

#include <string>
#include <string_view>

namespace pimask::halcheck {

// The text with each control character written out as ls -b and the C
// language write it: \a \b \t \n \v \f \r, \e for escape, \xHH for the
// others, the C1 controls and bytes that are not UTF-8; a backslash becomes
// \\ so that the escapes stay unambiguous. Printable UTF-8 is kept, but
// for the characters that show as nothing or as a plain space and those
// that change the text's direction (U+00A0, U+200B, U+202E, U+FEFF, ...):
// \u00a0, or \U000e0001 beyond U+FFFF.
std::string Printable(std::string_view text);

}  // namespace pimask::halcheck
