// Splits a HAL file's load line into its driver and its parameters.
#pragma once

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

// "loadrt <driver> name=value ...": read as halcmd splits it and rtapi_app
// hands it on. Words are separated by blanks and tabs, quotes keep blanks
// inside a word, a '#' outside quotes starts a comment that runs to the end
// of the line, and the double quotes of a parameter are dropped, so
// dir="5" is dir=5. Throws DriverError for an unclosed quote, or
// for anything that is not a load line of hal_pi_gpio or hal_gpio, and, at
// the first word that is one, for a word that is not name=value, a parameter
// the driver does not take (the driver, too, refuses the first) and a
// parameter given twice. The time it takes grows with the line's length,
// no faster.
LoadLine SplitLoadLine(std::string_view line);

// The parameters of a load line whose words are already split, as rtapi_app
// receives them from halcmd. Throws DriverError like SplitLoadLine.
LoadLine LoadLineFromWords(Driver driver, const std::vector<std::string_view>& parameters);

}  // namespace pimask::drivers
