// A path with its symbolic links resolved the way the kernel follows them
// when fs.protected_symlinks is set, whatever the machine's setting: a
// rewrite that followed another user's link in a shared folder would write
// a file that user chose. Linux only.
#pragma once

#include <string>

namespace pimask::cli {

// The absolute path `path` leads to, every link followed (as realpath()).
// Throws CliError, naming `path`, when a part of it is missing, when it
// loops, and when it leads through a link that sits in a sticky folder
// everyone may write and that belongs neither to this user nor to the
// folder's owner.
std::string FollowPathToRewrite(const std::string& path);

}  // namespace pimask::cli
