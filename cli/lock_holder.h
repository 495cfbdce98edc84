// Who holds a lock on a file, for the message of a run that waits for it.
// Linux only: read from /proc/locks.
#pragma once

#include <sys/types.h>

#include <string>

namespace pimask::cli {

// "process 1234 (pimask-cli) of the user nobody", for the first process
// the kernel lists as holding a lock on the file (device, inode); "another
// program" when none can be named.
std::string LockHolder(dev_t device, ino_t inode);

}  // namespace pimask::cli
