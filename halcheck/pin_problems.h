// Why a use of a driver's name finds nothing: halcmd's words for it, and the
// reasons that hold whatever the load line, which check and fit share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/plan.h"
#include "drivers/driver.h"
#include "drivers/pin_names.h"
#include "halcheck/driver_uses.h"

namespace pimask::halcheck {

// halcmd's words for a name it cannot find, by how the command uses it.
std::string NotFound(const DriverUse& use);

// Why no load line of the driver creates a line's pin of that name (quotes,
// a misspelt name, a header pin without a GPIO); nothing for a line's pin.
std::optional<std::string> NoLoadLineCreates(const std::string& name, drivers::Driver driver);

// The words for two uses of one line that no load line serves together:
// `use` wants the line as `pin` says, the use at `otherPlace` as `other` says
// (another role, or for hal_gpio another name). Fit stops with them, and
// check gives them in place of a line that would break the other use.
std::string ConflictWords(const std::string& useName, const drivers::LinePinName& pin,
                          const std::string& otherPlace, const drivers::LinePinName& other);

// The first use of `uses` that wants the pin's line otherwise, with the
// words for it; nothing when every use of the line agrees.
std::optional<std::string> ConflictingUse(const std::string& useName,
                                          const drivers::LinePinName& pin,
                                          const std::vector<DriverUse>& uses);

// "hal_pi_gpio's functions are hal_pi_gpio.read and hal_pi_gpio.write", and
// hal_gpio's, with its reset function.
std::string FunctionsOf(drivers::Driver driver);

}  // namespace pimask::halcheck
