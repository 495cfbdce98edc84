// The settings a configuration is read with on this machine, as LinuxCNC
// would read it here: the process environment, and HALLIB_DIR or the
// installed hallib folder for LIB: names. The command line and the window
// read configurations alike.
#pragma once

#include "hal/configuration.h"

namespace pimask::hal {

LoadSettings MachineSettings();

}  // namespace pimask::hal
