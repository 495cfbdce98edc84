// The program replaces the global operator new so that, when memory cannot
// be obtained, the size asked for can be named in the error message.
#pragma once

#include <cstddef>

namespace pimask::app {

// Bytes of the most recent allocation that failed; 0 when none has.
std::size_t LastFailedAllocationSize();

}  // namespace pimask::app
