// Conversions between box texts (UTF-8) and 32-bit integers. None of them
// reports an error: odd input gives 0 or wraps, as the boxes expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pimask {

// The value of 1 to 32 ASCII digits "0"/"1", most significant first. The
// empty text, any other character (of any byte length) or 33 or more digits
// give 0.
std::uint32_t BitStringToInteger(std::string_view text);

// Reads a decimal integer like C's atoi, but without undefined behaviour:
// leading white space, one optional sign, digits up to the first non-digit,
// accumulated modulo 2^32. Full-width digits, plus, hyphen-minus and the
// ideographic space count as their ASCII forms.
std::int32_t TextToInteger(std::string_view text);

// C's isspace in the "C" locale: space, \t, \n, \v, \f, \r.
bool IsCSpace(char c);

// "%d" of the value: "-" for negatives, no leading zeros, "0" for zero.
std::string IntegerToText(std::int32_t value);

}  // namespace pimask
