// The date a sheet carries: the day it was made, or, for a configuration,
// the day its newest file was last changed, in the local time zone.
#pragma once

#include <ctime>
#include <string>

#include "hal/configuration.h"

namespace pimask::sheet {

// "2027-01-02".
std::string DateText(std::time_t time);

std::string Today();

// The day of the last change of any file the configuration was read from
// (its INI file, the files that includes, its HAL files); today where none
// can be asked.
std::string ConfigurationDate(const hal::Configuration& configuration);

}  // namespace pimask::sheet
