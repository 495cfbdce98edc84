/*
 * Decides which 32-bit value a mask has on a given machine and words that choice for messages. The
 * width of unsigned long settles the value; the arch text serves lookup and labels, and an empty
 * one marks the machine the program runs on.
 */
#include "drivers/target_machine.h"

#include <array>
#include <climits>

namespace pimask::drivers {

namespace {

constexpr std::array kKnownMachines{
    TargetMachine{"arm64", false},
    TargetMachine{"armhf", true},
};

std::string LongWidth(const TargetMachine& machine) {
    return machine.longIs32Bits ? "32-bit" : "64-bit";
}

}  // namespace

TargetMachine ThisMachine() {
    return {"", sizeof(unsigned long) * CHAR_BIT == 32};
}

std::optional<TargetMachine> MachineByArch(std::string_view arch) {
    for (const TargetMachine& machine : kKnownMachines) {
        if (machine.arch == arch) {
            return machine;
        }
    }
    return std::nullopt;
}

std::uint32_t ValueOn(const TargetMachine& machine, const StrtoulReading& reading) {
    // For 4294967297, which is 2^32 + 1, a 32-bit long saturates to 0xFFFFFFFF while a 64-bit one
    // keeps the low 32 bits, 1.
    return machine.longIs32Bits ? reading.Value32BitSystem() : reading.Value64BitSystem();
}

std::string ReadingName(const TargetMachine& machine) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict, a false alarm) on
    // "literal" + std::string once optimising.
    std::string name = machine.arch.empty() ? std::string("this machine's")
                                            : std::string("the ").append(machine.arch);
    return name.append(" reading (").append(LongWidth(machine)).append(" unsigned long)");
}

std::string ReadingLabel(const TargetMachine& machine) {
    return machine.arch.empty() ? LongWidth(machine) : std::string(machine.arch);
}

}  // namespace pimask::drivers
