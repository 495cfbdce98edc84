#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "cli/file_metadata.h"
#include "cli/followed_path.h"
#include "cli/lock_holder.h"
#include "cli/outcome.h"
#include "cli/printable.h"
#include "cli/replace_file.h"
#include "cli/temporary_file.h"

namespace pimask::cli {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// A descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return descriptor_; }
    // Hands the descriptor over: the -1 left behind keeps the destructor from closing it.
    int Release() { return std::exchange(descriptor_, -1); }

  private:
    int descriptor_;
};

// Device and inode are both needed, since inode numbers repeat across file systems.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file's bytes from the start are exactly `bytes`, and no more.
bool ReadsAs(int descriptor, std::string_view bytes) {
    std::array<char, 65536> buffer{};
    off_t offset = 0;
    for (;;) {
        // pread takes its own offset and leaves the descriptor's position alone, so each check
        // starts at the beginning however often the file was read before.
        const ssize_t got = pread(descriptor, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        const auto size = static_cast<std::size_t>(got);
        // End of file is a match only when no expected bytes are left, so a file cut short fails.
        if (size == 0) {
            return bytes.empty();
        }
        // The expected text shrinks as chunks match: 70000 bytes read as 65536 and 4464 leave it
        // empty for the read that returns 0.
        if (size > bytes.size() || bytes.substr(0, size) != std::string_view(buffer.data(), size)) {
            return false;
        }
        bytes.remove_prefix(size);
        offset += got;
    }
}

// How long a run waits for another holder of the file's lock, and how
// often it looks again.
constexpr std::chrono::seconds kLockWait{10};
constexpr std::chrono::nanoseconds kLockRetry{std::chrono::milliseconds{20}};

[[noreturn]] void Changed(const std::string& path) {
    throw CliError("'" + path +
                   "' was changed by another program while fit worked on it; nothing was changed: "
                   "run fit again");
}

void Pause() {
    const timespec pause{0, static_cast<long>(kLockRetry.count())};
    nanosleep(&pause, nullptr);
}

// Said at once, on stderr: the outcome comes only once the wait is over.
void SayWaiting(const std::string& path, const std::string& holder) {
    const std::string note = "pimask-cli: waiting for '" + path + "', which " + holder +
                             " holds locked (at most " + std::to_string(kLockWait.count()) + " s)";
    std::fputs((Printable(note) + "\n").c_str(), stderr);
    std::fflush(stderr);
}

CliError GaveUp(const std::string& path, const std::string& holder) {
    return CliError("cannot rewrite '" + path + "': " + holder + " kept it locked for " +
                    std::to_string(kLockWait.count()) + " s; nothing was changed");
}

// Takes the advisory lock on the open file, waiting at most kLockWait for
// another holder (another run of fit takes it only for the moment of its
// rewrite; any other holder may keep it for ever), and saying so first.
void Lock(int descriptor, const struct stat& status, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    std::string holder;
    for (;;) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        // A file system that keeps no locks (an NFS mount without them)
        // only loses the taking of turns: the checks before the rename
        // still hold.
        if (errno == ENOLCK || errno == EOPNOTSUPP) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            throw CliError("cannot lock '" + path + "': " + Reason(errno));
        }
        if (holder.empty() && errno == EWOULDBLOCK) {
            holder = LockHolder(status.st_dev, status.st_ino);
            SayWaiting(path, holder);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw GaveUp(path, holder);
        }
        Pause();
    }
}

}  // namespace

LockedFile::LockedFile(const std::string& path) : path_(path), target_(FollowPathToRewrite(path)) {
    // A file renamed over the path while we waited for its lock is not the
    // file the path names any more: lock the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Descriptor opened(open(target_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (opened.get() < 0) {
            throw CliError("cannot rewrite '" + path + "': " + Reason(errno));
        }
        struct stat status = {};
        if (fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            throw CliError("cannot rewrite '" + path + "': not a regular file");
        }
        Lock(opened.get(), status, path);
        struct stat named = {};
        if (stat(target_.c_str(), &named) == 0 && SameFile(named, status)) {
            descriptor_ = opened.Release();
            return;
        }
    }
    throw CliError("cannot rewrite '" + path + "': other programs keep replacing it");
}

LockedFile::~LockedFile() {
    if (descriptor_ >= 0) {
        close(descriptor_);  // and with it the lock
    }
}

bool LockedFile::Holds(std::string_view bytes) {
    struct stat status = {};
    if (fstat(descriptor_, &status) != 0) {
        return false;
    }
    stamp_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
              static_cast<std::int64_t>(status.st_size),
              static_cast<std::int64_t>(status.st_mtim.tv_sec),
              static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
    return static_cast<std::size_t>(status.st_size) == bytes.size() && ReadsAs(descriptor_, bytes);
}

bool LockedFile::IsAt(int folder, const std::string& name, std::string_view bytes) const {
    struct stat named = {};
    struct stat opened = {};
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstat(descriptor_, &opened) != 0 || !SameFile(named, opened)) {
        return false;
    }
    const Stamp now{
        static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino),
        static_cast<std::int64_t>(opened.st_size), static_cast<std::int64_t>(opened.st_mtim.tv_sec),
        static_cast<std::int64_t>(opened.st_mtim.tv_nsec)};
    return now == stamp_ && ReadsAs(descriptor_, bytes);
}

PreparedRewrite::PreparedRewrite(std::shared_ptr<LockedFile> file,
                                 std::shared_ptr<const std::string> checked,
                                 std::string_view contents)
    : file_(std::move(file)), checked_(std::move(checked)) {
    if (!file_->Holds(*checked_)) {
        Changed(file_->path());
    }
    const std::filesystem::path target(file_->target_);
    const std::string folderPath = target.parent_path().string();
    name_ = target.filename().string();
    // Kept open so that the temporary file is created and renamed relative to this folder, even if
    // its path changes meanwhile, and so that Commit can sync it.
    folder_ = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        throw CliError("cannot rewrite '" + file_->path() + "': " + Reason(errno));
    }
    try {
        temporary_ = std::make_unique<TemporaryFile>(folder_, folderPath, name_);
        // The metadata goes first: WriteAndSync closes the temporary file's descriptor, and its
        // fsync then covers the metadata too.
        CopyFileMetadata(file_->descriptor_, temporary_->descriptor(), file_->path());
        temporary_->WriteAndSync(contents);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the cleanup is repeated here.
        // The temporary file goes first because its removal still uses the folder descriptor.
        temporary_.reset();
        close(folder_);
        throw;
    }
}

PreparedRewrite::~PreparedRewrite() {
    temporary_.reset();  // removes the new file unless it was renamed
    close(folder_);
}

void PreparedRewrite::Commit() {
    // The pointer is empty after Discard or after a Commit that failed before the replacement, so
    // neither can be followed by another Commit.
    if (!temporary_) {
        throw CliError("'" + file_->path() + "' was not rewritten; nothing was changed");
    }
    // The file is checked once it is out of the way: a program that renames
    // its own file over it at the last moment does not lose that file.
    bool replaced = false;
    try {
        replaced =
            temporary_->ReplaceExpected(name_, [this](int folder, const std::string& displaced) {
                // The displaced name is the hidden one after a swap, or name_ itself where the
                // file system cannot swap.
                return file_->IsAt(folder, displaced, *checked_);
            });
    } catch (const CliError&) {
        Discard();
        throw;
    }
    if (!replaced) {
        // Changed does not return, so the temporary file is removed first.
        Discard();
        Changed(file_->path());
    }
    // A rename is a change to the folder, which needs its own fsync to last through a crash. The
    // new file is already in place, so this error undoes nothing.
    if (fsync(folder_) != 0) {
        throw CliError(
            "'" + file_->path() +
            "' is rewritten, but its folder could not be written to the disk: " + Reason(errno));
    }
}

void PreparedRewrite::Discard() {
    // Destroying the TemporaryFile unlinks its hidden name unless it is marked as renamed, so
    // after a successful Commit this leaves the new file where it is.
    temporary_.reset();
}

}  // namespace pimask::cli
