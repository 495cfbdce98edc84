// Masks written in hexadecimal, for encode --hex and the warnings.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pimask::drivers {

// "0x13407": how the driver's manual writes masks, upper-case digits.
inline std::string HexText(std::uint32_t value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%X", static_cast<unsigned>(value));
    return text.data();
}

}  // namespace pimask::drivers
