// The machine whose driver a decoded line is meant for. hal_pi_gpio reads its
// masks with strtoul into an unsigned long: 32 bits on armhf, so a number too
// wide saturates to all ones there, while arm64's 64 bits keep the low 32
// bits of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/strtoul_reader.h"

namespace pimask::drivers {

struct TargetMachine {
    std::string_view arch;  // "arm64", "armhf", or empty for the machine we run on
    bool longIs32Bits = false;
};

// The machine pimask-cli runs on.
TargetMachine ThisMachine();

// arm64 or armhf, as --arch names them; nothing for another name.
std::optional<TargetMachine> MachineByArch(std::string_view arch);

// The 32-bit mask the driver on `machine` ends up with.
std::uint32_t ValueOn(const TargetMachine& machine, const StrtoulReading& reading);

// "the armhf reading (32-bit unsigned long)", "this machine's reading (64-bit
// unsigned long)": which reading a table or warning shows.
std::string ReadingName(const TargetMachine& machine);

// "armhf", or "64-bit" for the machine we run on: a short label for the table.
std::string ReadingLabel(const TargetMachine& machine);

}  // namespace pimask::drivers
