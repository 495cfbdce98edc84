/*
 * Words the reasons why a name matches nothing a driver makes, and finds two uses of one header
 * line that contradict each other. ParseLinePin reads the names; a null column in its result means
 * the name has a pin's form but no header line behind it. Functions that return an optional give
 * nothing when they have no objection. ConflictingUse does the searching and leaves the wording to
 * ConflictWords, and no state is kept between calls.
 */
#include "halcheck/pin_problems.h"

#include "core/text.h"
#include "core/utf8.h"
#include "drivers/id_lines.h"
#include "drivers/line_names.h"
#include "drivers/pin_names.h"
#include "hal/hal_file.h"

namespace pimask::halcheck {

using drivers::Driver;
using drivers::LinePinName;
using drivers::ParseLinePin;

// The switch has no default, so a compiler can warn when a new UseKind lacks its words.
// AddFunction breaks out to the sentence below the switch.
std::string NotFound(const DriverUse& use) {
    switch (use.kind) {
        case UseKind::NetPin:
            return "Pin " + Quoted(use.name) + " does not exist";
        case UseKind::LinkPin:
            return "pin " + Quoted(use.name) + " not found";
        case UseKind::SetPin:
            return "parameter or pin " + Quoted(use.name) + " not found";
        case UseKind::SetSignal:
        case UseKind::NetSignal:
            return "signal " + Quoted(use.name) + " not found";
        case UseKind::AddFunction:
            break;
    }
    return "function " + Quoted(use.name) + " not found";
}

// The tests go from quotes to the reset name, then the form of the name, then the line behind it;
// the first that fails gives the answer. A look-alike character is put in front of the later
// reasons, since it may be their cause.
std::optional<std::string> NoLoadLineCreates(const std::string& name, Driver driver) {
    if (name.find_first_of("\"'") != std::string::npos) {
        return "halcmd keeps quotes as part of a name; write it without them";
    }
    const std::string nonAscii = NonAsciiCharacters(name);
    // A character copied from a web page may look like the one meant.
    const std::string note = nonAscii.empty() ? "" : "the name holds " + NotAscii(nonAscii) + "; ";
    const std::optional<LinePinName> pin = ParseLinePin(name);
    // The reset parameter gets its own answer ahead of the form test, whose words speak of line
    // pins alone.
    if (driver == Driver::Gpio && name == "hal_gpio.reset_ns") {
        return note +
               "hal_gpio makes hal_gpio.reset_ns only with a reset= that names a line of inputs= "
               "or outputs= as they write it";
    }
    if (!pin) {
        return note + (driver == Driver::PiGpio
                           ? "hal_pi_gpio's line pins are hal_pi_gpio.pin-NN-out and -in, NN "
                             "being the header pin with two digits"
                           : "hal_gpio's line pins are hal_gpio.NAME-out, -in and -in-not, NAME "
                             "being the line's name");
    }
    // GPIO 0 and 1 are no header columns, but hal_gpio makes their pins.
    if (pin->column == nullptr && driver == Driver::Gpio &&
        drivers::IdLineByName(pin->lineName, nullptr) != nullptr) {
        return std::nullopt;
    }
    // For hal_pi_gpio the reason names the number: header pin 9, a ground pin, gives "header pin 9
    // carries none of GPIO 2 to 27".
    if (pin->column == nullptr) {
        return note + (driver == Driver::PiGpio ? "header pin " + std::to_string(pin->headerPin) +
                                                      " carries none of GPIO 2 to 27"
                                                : "no header line is named " + pin->lineName);
    }
    return std::nullopt;
}

// The pin's column must not be null, as it is dereferenced for the description.
std::string ConflictWords(const std::string& useName, const LinePinName& pin,
                          const std::string& otherPlace, const LinePinName& other) {
    const std::string line = drivers::DescribeLine(*pin.column);
    // A differing role is told first, even if the names differ too. The sentence below therefore
    // expects equal roles and different names.
    if (other.role != pin.role) {
        return useName + " uses " + line + " as an " + std::string(RoleName(pin.role)) + ", but " +
               otherPlace + " uses it as an " + std::string(RoleName(other.role));
    }
    return useName + " names " + line + " " + pin.lineName + ", but " + otherPlace + " names it " +
           other.lineName;
}

std::optional<std::string> ConflictingUse(const std::string& useName, const LinePinName& pin,
                                          const std::vector<DriverUse>& uses) {
    for (const DriverUse& use : uses) {
        if (use.kind != UseKind::NetPin && use.kind != UseKind::LinkPin &&
            use.kind != UseKind::SetPin) {
            continue;
        }
        const std::optional<LinePinName> other = ParseLinePin(use.name);
        // Equal column pointers mean the same header line, however the two uses spell it.
        if (!other || other->driver != pin.driver || other->column != pin.column) {
            continue;
        }
        // The spelling counts for hal_gpio alone; two hal_pi_gpio uses of a line clash just by
        // role, such as -out against -in.
        if (other->role != pin.role ||
            (pin.driver == Driver::Gpio && other->lineName != pin.lineName)) {
            return ConflictWords(useName, pin, hal::Place(*use.command), *other);
        }
    }
    return std::nullopt;
}

std::string FunctionsOf(Driver driver) {
    const std::string name(DriverName(driver));
    if (driver == Driver::Gpio) {
        return "hal_gpio's functions are hal_gpio.read, hal_gpio.write and, with a reset= that "
               "names a line of inputs= or outputs=, hal_gpio.reset";
    }
    return name + "'s functions are " + name + ".read and " + name + ".write";
}

}  // namespace pimask::halcheck
