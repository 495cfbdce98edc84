// What a hal_parport load line makes: its ports and the direction of each
// DB25 pin, read as LinuxCNC 2.9's hal_parport reads its cfg= string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pimask::port {

enum class Direction { Input, Output };

struct ParportPort {
    std::string address;     // as written: "0x378", "0", ...
    bool dataIn = false;     // "in": pins 2 to 9 are inputs
    bool controlIn = false;  // "x": pins 1, 14, 16 and 17 are inputs
};

// The ports of a cfg= string: tokens split at blanks and '_', each an
// address in hexadecimal (with or without 0x) and maybe a mode word (any
// word starting with i, o or x), at most 8 ports. Throws PortError for no
// port and for an address that is not hexadecimal (hal_parport cannot open
// it).
std::vector<ParportPort> ReadParportCfg(std::string_view cfg);

// The cfg= value of a load line's parameters (double quotes removed, as
// rtapi_app removes them), or hal_parport's default "0x0278".
std::string CfgOf(const std::vector<std::string>& parameters);

// The direction of a DB25 pin on that port, or nothing for a pin that
// carries no signal (18 to 25 are ground).
std::optional<Direction> PinDirection(const ParportPort& port, int db25);

}  // namespace pimask::port
