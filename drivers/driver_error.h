// What the driver model throws: a load line, a list or a plan the drivers
// would refuse or that names no header line. The message is one sentence
// without a program name or a line end; a front end shows it as it sees fit.
#pragma once

#include <stdexcept>

namespace pimask::drivers {

class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pimask::drivers
