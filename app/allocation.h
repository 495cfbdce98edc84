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
// the program's own code. Once the reserve is spent, a request that fails
// ends the program with one line on stderr and status 255 (-1). Only a
// request larger than the reserve throws bad_alloc: that one fails for its
// own size, and the box can still be drawn; one that nothing catches ends
// the program with one line and status 255 too.
void SetAsideMemoryReserve();
// Whether the address space has room for what start-up takes beside the
// libraries already loaded. Qt's start-up is at its most fragile under a
// tight limit: a connection to the X server that fails for want of memory
// is given up with a wait for ever, and threads, images and Qt's own
// records fail in turn (Qt 6.8's text drawing into an image it could not
// allocate crashes). Measured: the window started with some 30 MiB above
// what is mapped when main() begins; with the font configuration's thread
// and the printing library, Qt 6.8 still crashed 2 MiB above a 48 MiB
// margin, so the check asks for 64.
bool RoomToStart();
// Lets go of the reserve, when memory ran short where no allocation of the
// program's could see it (Qt's own images are malloc'ed).
void ReleaseMemoryReserve();
// The size of the allocation that used up the reserve, or 0; the shortage
// is then taken as reported.
std::size_t TakeMemoryShortage();

}  // namespace pimask::app
