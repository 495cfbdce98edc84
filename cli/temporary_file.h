// The new text of a file, written beside it under a hidden name until it is
// renamed over the file. Linux only (it works on descriptors and signals).
#pragma once

#include <cstdint>
#include <functional>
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

    // Puts the file in place of `name` in one step, as RenameOver does, but
    // swaps the two names, so that the file it displaces is still there,
    // under the hidden name, when `displacedIsExpected` is asked about it
    // (given the folder and that name). When it says no (another program
    // renamed a file of its own over `name` at the last moment), the names
    // are swapped back and this returns false: that program's file stays.
    // Otherwise the displaced file is removed. Where the file system cannot
    // swap names, the displaced file is only checked before a RenameOver.
    bool ReplaceExpected(const std::string& name,
                         const std::function<bool(int, const std::string&)>& displacedIsExpected);

  private:
    int folder_;
    int descriptor_ = -1;
    std::string name_;
    std::string path_;
    bool renamed_ = false;
    std::uint64_t device_ = 0;  // of the new file, once written
    std::uint64_t inode_ = 0;
};

}  // namespace pimask::cli
