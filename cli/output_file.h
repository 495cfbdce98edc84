// -o FILE: a new file that is either written whole or not there at all.
#pragma once

#include <string>
#include <string_view>

namespace pimask::cli {

// Writes `contents` to a hidden file beside `path`, flushes it to the disk
// and only then renames it to `path`, in one step: readers see the old file
// or the whole new one, and a failure (or Ctrl-C) leaves no trace. A file
// that is there keeps its permission bits; a new one gets 0666 less the
// umask, as the shell's redirection would. Throws CliError for a folder, a
// file that is not a regular one, and any failure.
void WriteOutputFile(const std::string& path, std::string_view contents);

}  // namespace pimask::cli
