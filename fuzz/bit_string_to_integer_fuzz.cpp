// BitStringToInteger against a plain reference: the binary value of 1 to 32
// digits "0"/"1", and 0 for everything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/conversions.h"
#include "fuzz/fuzz_input.h"

namespace {

using pimask::BitStringToInteger;
using pimask::fuzz::Require;

std::uint32_t ReferenceValue(std::string_view text) {
    if (text.empty() || text.size() > 32) {
        return 0;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c != '0' && c != '1') {
            return 0;
        }
        value = value * 2 + static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<std::uint32_t>(value);
}

void Check(std::string_view text) {
    Require(BitStringToInteger(text) == ReferenceValue(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = pimask::fuzz::AsText(data, size);
    Check(text);

    // Random bytes are seldom all digits, so also read each byte's low bit as
    // one: that reaches every length of pure bit string, 32 and 33 included.
    std::string bits;
    bits.reserve(text.size());
    for (const char c : text) {
        bits += (static_cast<unsigned char>(c) & 1U) != 0 ? '1' : '0';
    }
    Check(bits);
    return 0;
}
