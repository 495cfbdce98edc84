// What stops a port: one sentence with the reason, and the way out where
// there is one. Nothing is written then.
#pragma once

#include <stdexcept>

namespace pimask::port {

class PortError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pimask::port
