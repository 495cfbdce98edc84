// UTF-8 in the text users give: which bytes form a character, and naming the
// characters that are not ASCII, which look like others in a name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pimask {

// Bytes in the UTF-8 sequence that starts `text`, or 0 when it is not one
// (also for an overlong form, a surrogate and a code point beyond U+10FFFF).
std::size_t Utf8Length(std::string_view text);

// The code point of the first `length` bytes, a sequence Utf8Length accepted.
char32_t CodePoint(std::string_view text, std::size_t length);

// The characters of `text` that are not ASCII, as "U+00A0, U+2011" (a byte
// that is no UTF-8 as "the byte \xc3"), each once; empty for ASCII text.
std::string NonAsciiCharacters(std::string_view text);

// "a character that is not ASCII (U+00A0)", or "characters that are not
// ASCII (U+00A0, U+2011)", for a list from NonAsciiCharacters.
std::string NotAscii(const std::string& characters);

}  // namespace pimask
