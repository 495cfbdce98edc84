// Reads a number the way C's strtoul(text, &end, 0) does, which is how
// hal_pi_gpio reads its dir and exclude parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pimask::drivers {

enum class NumberBase { Decimal, Octal, Hexadecimal };

struct StrtoulReading {
    // What a 64-bit unsigned long receives: the magnitude, negated modulo 2^64
    // after a '-', or all ones when the magnitude needs more than 64 bits.
    std::uint64_t value = 0;
    // Characters read, white space and sign included; 0 when there is no
    // number at all (strtoul then leaves its end pointer at the start).
    std::size_t used = 0;
    NumberBase base = NumberBase::Decimal;
    // Whether the magnitude fits in 32 bits. Only then do a 32-bit system
    // (which saturates) and a 64-bit one (which keeps the low 32 bits once the
    // value is stored in 32 bits) agree.
    bool fitsIn32Bits = true;

    // The 32-bit value the driver ends up with on a 64-bit system.
    std::uint32_t Value64BitSystem() const { return static_cast<std::uint32_t>(value); }
    // The same on a 32-bit system, where unsigned long itself has 32 bits.
    std::uint32_t Value32BitSystem() const;
};

// Leading white space (space, \t, \n, \v, \f, \r), one optional sign, then
// "0x"/"0X" and hexadecimal digits, or "0" and octal digits, or decimal
// digits. "0x" not followed by a hexadecimal digit reads as the number 0 and
// stops before the "x".
StrtoulReading ReadLikeStrtoul(std::string_view text);

}  // namespace pimask::drivers
