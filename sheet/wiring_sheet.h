// The wiring sheet: the 40 pins of the header as one configuration, plan or
// load line uses them. For each pin, what the board puts there, the role
// the driver gives its line, and the signals the configuration's nets
// connect to the driver's pins. Plain C++: pimask-cli prints it, the window
// shows it, both as SheetSvg draws it.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/header_table.h"
#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/line_names.h"
#include "drivers/warnings.h"
#include "hal/configuration.h"
#include "hal/finding.h"

namespace pimask::sheet {

// A signal as halcmd links it to one of the driver's pins.
struct SheetSignal {
    std::string signal;
    std::string halPin;
};

struct SheetPin {
    const HeaderPin* board = nullptr;  // never null
    Role role =
        Role::Unused;  // Unused for supply and ground, and for the ID pins but with hal_gpio
    // The pins the driver creates for the line, in the order it creates them.
    std::vector<std::string> halPins;
    // hal_gpio's modifiers that name the line: "invert", "reset", "pullup", ...
    std::vector<std::string> modifiers;
    // What the configuration connects to those pins, in the order halcmd links them.
    std::vector<SheetSignal> linked;
};

struct WiringSheet {
    std::string name;  // the machine's name, or what the sheet was made from
    std::string date;  // YYYY-MM-DD
    drivers::Driver driver = drivers::Driver::PiGpio;
    std::string loadLine;                          // the load line the pins are those of
    std::array<SheetPin, kHeaderPinCount> pins{};  // pin 1 first
    // The configuration's links to pins of the driver that this load line
    // does not create (the window's cells may differ from the file's line).
    std::vector<std::string> notes;
};

// Whether the pin is a line the sheet's driver can take: GPIO 2 to 27, and
// for hal_gpio also the ID EEPROM's GPIO 0 and 1.
bool IsDriverLine(const WiringSheet& sheet, const SheetPin& pin);

// Why no sheet is drawn for a configuration: check's errors (a sheet of
// pins halcmd would refuse would show a machine that does not start), or
// no driver to draw, as findings in check's form.
struct SheetRefusal {
    std::vector<hal::Finding> findings;
};

struct ConfigurationSheet {
    std::optional<WiringSheet> sheet;  // nothing when refused
    SheetRefusal refusal;
    // check's warnings about the configuration, also with a sheet.
    std::vector<hal::Finding> warnings;
};

// A plan, as the driver's line for it makes the pins: hal_gpio's lines
// named as `names` says. With `signalsFrom`, the links of that
// configuration's nets to the pins this line creates; links to others
// become notes. The date is today's.
WiringSheet SheetOfPlan(const Plan& plan, drivers::Driver driver,
                        const drivers::LineNameTable& names,
                        const hal::Configuration* signalsFrom = nullptr);

// A load line of either driver, read as decode reads it on this machine
// (DriverError where the driver refuses it); its warnings are collected.
// The date is today's.
WiringSheet SheetOfLoadLine(std::string_view line, const drivers::LineNameTable* machineNames,
                            drivers::Warnings& warnings);

// A configuration read as check reads it: its load line of `asked` (or of
// the one driver it loads), the nets linked to its pins. Refused where
// check finds an error, where it loads neither driver, or both and none is
// asked. The date is that of its newest file.
ConfigurationSheet SheetOfConfiguration(const hal::Configuration& configuration,
                                        std::optional<drivers::Driver> asked,
                                        const drivers::LineNameTable* machineNames);

}  // namespace pimask::sheet
