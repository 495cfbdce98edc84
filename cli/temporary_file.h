// The new text of a file, written beside it under a hidden name until it is
// renamed over the file. Linux only (it works on descriptors and signals).
#pragma once

#include <string>
#include <string_view>

namespace pimask::cli {

// A new, empty file ".NAME.pimask-NNN" in `folder` (an open folder whose path
// is `folderPath`), readable and writable by its creator only. Until
// RenameOver, it is removed when the object goes, and when SIGINT, SIGTERM,
// SIGHUP or SIGPIPE ends the program (those the program does not ignore), so
// no copy is ever left behind. Throws CliError.
class TemporaryFile {
  public:
    TemporaryFile(int folder, const std::string& folderPath, const std::string& name);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }

    // Writes all of `contents`, flushes it to the disk and closes the file.
    void WriteAndSync(std::string_view contents);

    // Renames the file to `name` in its folder, in one step.
    void RenameOver(const std::string& name);

  private:
    int folder_;
    int descriptor_ = -1;
    std::string name_;
    std::string path_;
    bool renamed_ = false;
};

}  // namespace pimask::cli
