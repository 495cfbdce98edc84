// The texts the user may give and how every face of the program shows them:
// pimask-cli's messages and the window's texts are escaped alike.
#pragma once

#include <string>
#include <vector>

namespace pimask::test {

struct PrintableCase {
    const char* what;
    std::string text;
    std::string shown;
};

inline std::vector<PrintableCase> PrintableCases() {
    return {
        {"plain", "dir=1 exclude=0", "dir=1 exclude=0"},
        {"terminal title", "dir=1\x1b]0;PWNED\a", "dir=1\\e]0;PWNED\\a"},
        {"clear screen", "x\x1b[2Jy", "x\\e[2Jy"},
        {"controls", std::string("\b\t\n\v\f\r\x01\x1f\x7f", 9), R"(\b\t\n\v\f\r\x01\x1f\x7f)"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"backslash", "C:\\x", "C:\\\\x"},
        {"Chinese and beyond 16 bits", "引脚 GPIO17 ½ \U0001F600", "引脚 GPIO17 ½ \U0001F600"},
        {"C1 control",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        // Shown as nothing or as a blank, or turning the line's direction.
        {"no-break and zero-width spaces, byte order mark", "x-step\u00a0pin \u200bpin\ufeff",
         R"(x-step\u00a0pin \u200bpin\ufeff)"},
        {"direction", "a\u202eb\u2066c", R"(a\u202eb\u2066c)"},
        {"tag", "tag\U000e0041", R"(tag\U000e0041)"},
        {"non-breaking hyphen", "pin\u2011in", "pin\u2011in"},
    };
}

// Bytes that are no UTF-8, which only the command line meets: a QString
// always holds characters.
inline std::vector<PrintableCase> PrintableByteCases() {
    return {
        {"not UTF-8", "\xff\xc3(\xe2\x82", R"(\xff\xc3(\xe2\x82)"},
        {"a surrogate's encoding", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
    };
}

}  // namespace pimask::test
