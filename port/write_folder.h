// Writing a ported configuration: a copy of its folder with the ported
// files' new texts, complete or not there at all.
#pragma once

#include <string>
#include <vector>

#include "port/port.h"

namespace pimask::port {

// The folder a port goes to without --out: the configuration's folder name
// with "-pi", beside it.
std::string DefaultDestination(const std::string& folder);

// Copies every file and folder under `folder` (symbolic links as links) to
// `destination`, with the texts of `files` in place of theirs. The copy is
// made under a hidden name beside `destination`, each file and folder of it
// written to the disk (fsync), renamed to it in one step, and the rename
// written to the disk in turn; SIGINT, SIGTERM and SIGHUP are held
// meanwhile, and one that comes removes the copy before it ends the
// program. Throws PortError, leaving nothing behind, for a destination that
// is the folder or inside it, that exists and is not an empty folder, whose
// parent folder is missing or not writable, and for a file of the folder
// that is neither a regular file, a folder nor a link.
void WriteFolder(const std::string& folder, const std::vector<PortedFile>& files,
                 const std::string& destination);

}  // namespace pimask::port
