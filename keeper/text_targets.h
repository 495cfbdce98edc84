// The text formats the keeper serves, and the one conversion they need.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pimask::keeper {

enum class TextEncoding { Utf8, Latin1 };

// A selection target the text is offered as: the type the answer carries
// and the bytes it holds.
struct TextTarget {
    std::string_view target;
    std::string_view replyType;
    TextEncoding encoding;
};

// The window's own clipboard answered UTF8_STRING, STRING, TEXT and
// text/plain while it was open; the keeper goes on answering them the same
// way (STRING and TEXT as Latin-1 STRING, as ICCCM defines STRING) and adds
// the MIME name with its charset that newer programs ask for.
inline constexpr std::array kTextTargets{
    TextTarget{"UTF8_STRING", "UTF8_STRING", TextEncoding::Utf8},
    TextTarget{"text/plain;charset=utf-8", "text/plain;charset=utf-8", TextEncoding::Utf8},
    TextTarget{"text/plain", "text/plain", TextEncoding::Utf8},
    TextTarget{"STRING", "STRING", TextEncoding::Latin1},
    TextTarget{"TEXT", "STRING", TextEncoding::Latin1},
};

// The text in ISO 8859-1: each character outside it, and each byte that
// starts no valid UTF-8 sequence, becomes one '?'.
std::string Latin1FromUtf8(std::string_view utf8);

}  // namespace pimask::keeper
