// TextToInteger against a reference that folds the full-width forms to ASCII
// first and then reads the number in 64-bit arithmetic; IntegerToText against
// "%d" and as the inverse of TextToInteger.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/conversions.h"
#include "fuzz/fuzz_input.h"

namespace {

using pimask::IntegerToText;
using pimask::TextToInteger;
using pimask::fuzz::Require;

// Stands for any character the reader stops at: not a digit, sign or space.
constexpr char kOther = '\x7F';

// The UTF-8 forms that count as ASCII, each with the character it reads as.
struct FoldedForm {
    std::string_view bytes;
    char ascii;
};
constexpr std::array<FoldedForm, 13> kFoldedForms{{
    {"\xEF\xBC\x90", '0'},
    {"\xEF\xBC\x91", '1'},
    {"\xEF\xBC\x92", '2'},
    {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'},
    {"\xEF\xBC\x95", '5'},
    {"\xEF\xBC\x96", '6'},
    {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'},
    {"\xEF\xBC\x99", '9'},
    {"\xEF\xBC\x8B", '+'},
    {"\xEF\xBC\x8D", '-'},
    {"\xE3\x80\x80", ' '},
}};

std::string Fold(std::string_view text) {
    std::string folded;
    while (!text.empty()) {
        bool matched = false;
        for (const FoldedForm& form : kFoldedForms) {
            if (text.starts_with(form.bytes)) {
                folded += form.ascii;
                text.remove_prefix(form.bytes.size());
                matched = true;
                break;
            }
        }
        if (!matched) {
            const auto byte = static_cast<unsigned char>(text.front());
            folded += byte < 0x80 ? text.front() : kOther;
            text.remove_prefix(1);
        }
    }
    return folded;
}

std::int32_t ReferenceValue(std::string_view text) {
    const std::string folded = Fold(text);
    std::size_t i = 0;
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    while (i < folded.size() && kSpaces.find(folded[i]) != std::string_view::npos) {
        ++i;
    }
    bool negative = false;
    if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) {
        negative = folded[i] == '-';
        ++i;
    }
    constexpr std::uint64_t kModulus = std::uint64_t{1} << 32;
    std::uint64_t value = 0;
    for (; i < folded.size() && folded[i] >= '0' && folded[i] <= '9'; ++i) {
        value = (value * 10 + static_cast<std::uint64_t>(folded[i] - '0')) % kModulus;
    }
    if (negative) {
        value = (kModulus - value) % kModulus;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::string PrintfText(std::int32_t value) {
    std::array<char, 16> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%d", value);
    return {buffer.data(), static_cast<std::size_t>(length)};
}

// An optional "-", then 1 to 10 digits without a leading zero (or just "0"),
// inside the signed 32-bit range: the texts IntegerToText can write.
bool IsPlainDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0') ||
        (negative && digits == "0")) {
        return false;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value >= INT32_MIN : value <= INT32_MAX;
}

void CheckIntegerToText(std::int32_t value) {
    const std::string text = IntegerToText(value);
    Require(text == PrintfText(value));
    Require(TextToInteger(text) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = pimask::fuzz::AsText(data, size);
    const std::int32_t value = TextToInteger(text);
    Require(value == ReferenceValue(text));
    CheckIntegerToText(value);
    if (IsPlainDecimal(text)) {
        Require(IntegerToText(value) == text);
    }

    // The first four bytes as a value of their own, so every bit pattern is
    // written, not only those a text happens to spell.
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckIntegerToText(static_cast<std::int32_t>(bits));
    }
    return 0;
}
