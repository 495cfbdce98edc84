// The names hal_gpio finds the header lines by. The driver asks the kernel
// for a line of exactly that name, and kernels name them differently: a Pi 5
// calls every line GPIOn, a Pi 4 calls GPIO2 "SDA1", GPIO14 "TXD1" and so on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pin_table.h"
#include "core/plan.h"

namespace pimask::drivers {

// The gpiod name of a line as a Pi 5 and most boards call it: "GPIO17".
std::string LineName(const PinColumn& column);

// "GPIO17 (pin 11)": how messages name a line, with both numbers people mix up.
std::string DescribeLine(const PinColumn& column);

// One name per header line, indexed by PinColumn::columnIndex.
using LineNameTable = std::array<std::string, kColumnCount>;

enum class Naming {
    Pi5,  // GPIO0 ... GPIO27: also the names most other boards use
    Pi4,  // the Pi 4 kernels' names, as gpioinfo shows them
};

// "pi5", "pi4".
std::optional<Naming> NamingByName(std::string_view name);

LineNameTable KnownLineNames(Naming naming);

// The line that either known table calls `name` ("GPIO2" or "SDA1"), or nullptr.
const PinColumn* ColumnByKnownLineName(std::string_view name);

// For a line name that a Pi 4 kernel does not have (GPIO2, which it calls
// SDA1): the warning that the line fails there. Nothing for other names.
std::optional<std::string> Pi4NameWarning(std::string_view name);

// The header lines' names on the chip that carries them, from the names of
// every line of every GPIO chip: the chip whose lines 2 to 27 match a known
// table best. Nothing when no chip looks like a Pi's header.
std::optional<LineNameTable> HeaderLineNames(const std::vector<std::vector<std::string>>& chips);

// Why hal_gpio cannot be given `column` by the name `names` holds for it:
// a line without a name, a name that halcmd or rtapi_app would cut or
// change on the load line (a blank, ',', '=', '#', '$', '[', ']', a quote,
// a backslash, a control byte, a byte that is not ASCII), or one that
// another header line has too, so that hal_gpio may find that line
// instead. Nothing for a name it finds the line by.
std::optional<std::string> LineNameProblem(const LineNameTable& names, const PinColumn& column);

// Throws DriverError for the first line that `plan` uses and whose name
// has a LineNameProblem: a line with it would drive another line, or fail.
void CheckLineNames(const Plan& plan, const LineNameTable& names);

// The names of all lines of each GPIO chip of this machine, read from the
// kernel's GPIO character devices in `folder` (gpiochipN); empty where there
// are none (or no such devices on this system). What is not a character
// device there (a pipe, a file) is passed over unopened, never waited for.
std::vector<std::vector<std::string>> ReadGpioChipLineNames(const std::string& folder = "/dev");

// The names of the machine a line is for: the known table of `naming` when
// one is named, else those of this machine's GPIO chips, else none.
std::optional<LineNameTable> MachineNames(std::optional<Naming> naming);

// The names a line is written with when none is asked for: this machine's
// GPIO chips', else a Pi 5's.
LineNameTable MachineNamesOrPi5();

}  // namespace pimask::drivers
