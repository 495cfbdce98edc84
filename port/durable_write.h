// Making what a port wrote survive a power cut: its files' and folders'
// contents on the disk before the folder is renamed into place, and the
// rename itself after it.
#pragma once

#include <filesystem>

namespace pimask::port {

// Flushes the file's (or folder's) contents, and a folder's entries, to the
// disk. Throws PortError naming the path where the system refuses. Does
// nothing on systems without fsync.
void SyncToDisk(const std::filesystem::path& path);

}  // namespace pimask::port
