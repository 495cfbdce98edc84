// The program replaces the global operator new so that, when memory cannot
// be obtained, the size asked for can be named in the error message.
#pragma once

#include <cstddef>

namespace pimask::app {

// Bytes of the most recent allocation that failed; 0 when none has.
std::size_t LastFailedAllocationSize();

// Qt's code cannot be unwound by an exception at any point: bad_alloc
// thrown from deep inside it can leave it broken and end in a crash. So a
// block is set aside at start-up; the first allocation that fails lets go
// of it and is tried again, and the shortage is reported (with the message
// box, which needs memory of its own to be drawn) once control is back in
// the program's own code. Only once the reserve is spent does an
// allocation throw.
void SetAsideMemoryReserve();
// Lets go of the reserve, when memory ran short where no allocation of the
// program's could see it (Qt's own images are malloc'ed).
void ReleaseMemoryReserve();
// The size of the allocation that used up the reserve, or 0; the shortage
// is then taken as reported.
std::size_t TakeMemoryShortage();

}  // namespace pimask::app
