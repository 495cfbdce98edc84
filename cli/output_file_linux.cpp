/*
 * Writes a file by filling a temporary one in the target's own folder and renaming it over the
 * target. WriteOutputFile settles the name, the permission bits and the folder before it creates
 * anything. The folder's descriptor then serves the temporary file, the rename and the last fsync,
 * so the Folder is declared before the TemporaryFile and outlives it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/outcome.h"
#include "cli/output_file.h"
#include "cli/temporary_file.h"

namespace pimask::cli {

namespace {

// Owns the descriptor of an open folder. A failed open leaves -1, which the caller has to check;
// copies are deleted because two owners would close it twice.
class Folder {
  public:
    explicit Folder(const std::string& path)
        : descriptor_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&&) = delete;
    Folder& operator=(Folder&&) = delete;

    int descriptor() const { return descriptor_; }

  private:
    int descriptor_;
};

mode_t NewFileMode() {
    // umask can be read only by setting it, so the second call puts the old mask back. With a mask
    // of 022 the result is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteOutputFile(const std::string& path, std::string_view contents) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    // A path that ends in a slash, such as "out/", has an empty file name.
    if (name.empty() || name == "." || name == "..") {
        throw CliError("-o " + path + " names a folder, not a file; nothing was written");
    }
    // A bare name such as "plan.txt" has no parent path, and opening "" would fail.
    const std::string folderPath =
        file.parent_path().empty() ? std::string(".") : file.parent_path().string();
    mode_t mode = NewFileMode();
    struct stat existing = {};
    if (stat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            throw CliError("-o " + path + " is not a regular file; nothing was written");
        }
        mode = existing.st_mode & 0777;
    }
    const Folder folder(folderPath);
    if (folder.descriptor() < 0) {
        // Saved first, since building the message may change errno.
        const int error = errno;
        throw CliError("cannot write '" + path + "': " + std::strerror(error) +
                       "; nothing was written");
    }
    TemporaryFile temporary(folder.descriptor(), folderPath, name);
    // fchmod ignores the umask, and running it before the rename means the file appears under its
    // name with its final bits.
    if (fchmod(temporary.descriptor(), mode) != 0) {
        const int error = errno;
        throw CliError("cannot write '" + path + "': " + std::strerror(error) +
                       "; nothing was written");
    }
    temporary.WriteAndSync(contents);
    temporary.RenameOver(name);
    // The rename itself reaches the disk with the folder.
    fsync(folder.descriptor());
}

}  // namespace pimask::cli
