// Rewriting a file in place without ever leaving it half written.
#pragma once

#include <string>
#include <string_view>

namespace pimask::cli {

// Writes `contents` to a new file in the same folder as `path` (the file a
// symbolic link points to, for a link), gives it the file's permissions and
// renames it over the file, so that readers see either the old file or the
// new one. Throws CliError and leaves the file as it was on any failure.
void ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace pimask::cli
