// Helpers shared by the fuzz targets: the input as text, and the stop on a
// broken invariant (libFuzzer reports the abort with the input that caused it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace pimask::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    // The conversions work on bytes; libFuzzer hands them over as uint8_t.
    return {reinterpret_cast<const char*>(data), size};  // NOLINT(*-reinterpret-cast)
}

inline void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace pimask::fuzz
