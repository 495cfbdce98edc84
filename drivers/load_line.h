// A load line's driver and parameters, from its words.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/driver.h"

namespace pimask::drivers {

struct Parameter {
    std::string name;
    std::string value;  // everything after the first '='
};

struct LoadLine {
    Driver driver = Driver::PiGpio;
    std::vector<Parameter> parameters;  // in the order written

    // The parameter of that name, or nullptr when the line leaves it out.
    const Parameter* Find(std::string_view name) const;
};

// The load line of a command's words as halcmd split them ("loadrt", the
// driver's name, its parameters with their quotes), as rtapi_app hands
// them on: the double quotes of a parameter are dropped, so dir="5" is
// dir=5. Throws DriverError, naming the command as `shown`, for one that is
// no load line of hal_pi_gpio or hal_gpio, and, at the first word that is
// one, for a word that is not name=value, a parameter the driver does not
// take (the driver, too, refuses the first) and a parameter given twice.
// The time it takes grows with the words' length, no faster.
LoadLine LoadLineFromCommand(std::span<const std::string> words, std::string_view shown);

// The parameters of a load line whose words are already split, as rtapi_app
// receives them from halcmd. Throws DriverError like LoadLineFromCommand.
LoadLine LoadLineFromWords(Driver driver, const std::vector<std::string_view>& parameters);

}  // namespace pimask::drivers
