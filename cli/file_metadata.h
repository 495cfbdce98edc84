// What a file is beside its bytes, carried over to the file that replaces
// it. Linux only.
#pragma once

#include <string>

namespace pimask::cli {

// Gives the open file `to` the owner, group, mode (set-id bits included),
// ACL and every other extended attribute of the open file `from`, and takes
// away those `from` does not have (such as an ACL inherited from the
// folder's default). Throws CliError, naming `path` (the file being
// replaced), when one of them cannot be given exactly: the caller then
// writes nothing.
void CopyFileMetadata(int from, int to, const std::string& path);

}  // namespace pimask::cli
