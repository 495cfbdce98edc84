#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pimask::cli {

// "0x13407": how the driver's manual writes masks, upper-case digits.
inline std::string HexText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace pimask::cli
