// fit --in-place on a load line whose values come from substitutions, as in
// "loadrt hal_gpio inputs=[GPIO]INPUTS": the reference stays in the line,
// and the INI entry it names gets the new value.
#pragma once

#include <optional>
#include <string>

#include "hal/configuration.h"
#include "halcheck/driver_uses.h"
#include "halcheck/fit.h"

namespace pimask::halcheck {

struct ReferencedRewrite {
    // The load line to write into the HAL file: `fitted` with each word whose
    // value is a reference written as before.
    std::string line;
    // Whether its words differ from the line's as written.
    bool lineChanged = false;
    // The INI file with the referenced entries set to the fitted values;
    // nothing when they hold them already.
    std::optional<NewFileText> ini;
};

// `fitted` is the new load line ("loadrt DRIVER name=value ..."), `load` the
// load line it replaces, with its parameters as the driver gets them. Throws FitError (nothing was
// changed) for a word whose substitution --in-place cannot follow: an environment variable whose
// value would change, a reference inside a longer value or in place of a whole word, a referenced
// parameter the fitted line no longer has, an entry continued over several lines, or entries in
// more than one file.
ReferencedRewrite FollowReferences(const DriverLoad& load, const std::string& fitted,
                                   const hal::Configuration& configuration);

}  // namespace pimask::halcheck
