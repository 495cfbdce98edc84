// Rewriting a file in place without ever leaving it half written, writing
// over someone else's change, or taking it from its owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pimask::cli {

// A file opened to be rewritten, and held under an advisory lock until the
// object goes, so that two runs of pimask-cli on one file take turns. For a
// symbolic link, the file it points to.
class LockedFile {
  public:
    // Opens and locks the file `path` names, waiting while another run holds
    // it. Throws CliError for a file that cannot be opened or that is not a
    // regular file.
    explicit LockedFile(const std::string& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    LockedFile(LockedFile&&) = delete;
    LockedFile& operator=(LockedFile&&) = delete;

    const std::string& path() const { return path_; }

    // Whether the file holds exactly `bytes` now. Remembers what the file
    // then is (its inode, size and modification time), for Unchanged.
    bool Holds(std::string_view bytes);

  private:
    friend class PreparedRewrite;

    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

    // The file `name` in the open folder `folder` is this file, as
    // Holds(bytes) saw it.
    bool IsAt(int folder, const std::string& name, std::string_view bytes) const;

    std::string path_;    // as named
    std::string target_;  // with every link resolved
    int descriptor_ = -1;
    Stamp stamp_;
};

class TemporaryFile;

// The new text of a locked file, written to the disk beside it, with the
// file's owner, group, mode, ACL and extended attributes: everything that
// can fail is done before the file is touched. Until Commit, the new file is
// removed when the object goes (or a signal ends the program).
class PreparedRewrite {
  public:
    // Throws CliError, leaving no trace, when the file no longer holds
    // `checked`, when its owner or attributes cannot be given to a new file,
    // and on any other failure.
    PreparedRewrite(std::shared_ptr<LockedFile> file, std::shared_ptr<const std::string> checked,
                    std::string_view contents);
    ~PreparedRewrite();
    PreparedRewrite(const PreparedRewrite&) = delete;
    PreparedRewrite& operator=(const PreparedRewrite&) = delete;
    PreparedRewrite(PreparedRewrite&&) = delete;
    PreparedRewrite& operator=(PreparedRewrite&&) = delete;

    // Renames the new file over the file, keeping the rename only when what
    // it displaced is the file unchanged (the same inode, size, modification
    // time and bytes), then writes the folder to the disk: readers see
    // either the old file or the whole new one. Throws CliError, and the
    // file stays as it was, when it changed (the new file is removed then);
    // when only the folder could not be written to the disk, the error says
    // so.
    void Commit();

    // Removes the new file: the rewrite is not made.
    void Discard();

  private:
    std::shared_ptr<LockedFile> file_;
    std::shared_ptr<const std::string> checked_;
    int folder_ = -1;
    std::string name_;
    std::unique_ptr<TemporaryFile> temporary_;
};

}  // namespace pimask::cli
