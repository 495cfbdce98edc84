/*
 * Resolves a path one part at a time, with lstat on each, so that a symbolic link is judged before
 * its target is read. The walk keeps the physical path resolved so far and a queue of the parts
 * still to go. A step takes the front part and extends the resolved path, cuts it back for "..",
 * or puts a link's target at the front of the queue. The walk ends when the queue is empty; a step
 * that fails throws a CliError naming the path as it was given.
 */
#include "cli/followed_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string_view>

#include "cli/outcome.h"

namespace pimask::cli {

namespace {

// The kernel's own bound on the links one path may pass through.
constexpr int kMostLinks = 40;

// Puts the parts of `path` before those still to go.
void PrependParts(std::string_view path, std::deque<std::string>& parts) {
    // Collected apart first, since pushing the parts one by one to the front of the queue would
    // reverse them. "/a//./b" gives "a" and "b"; ".." is kept for the walk to resolve.
    std::deque<std::string> added;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") {
            added.emplace_back(part);
        }
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    parts.insert(parts.begin(), added.begin(), added.end());
}

std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry != nullptr ? "the user " + std::string(entry->pw_name)
                            : "the user " + std::to_string(uid);
}

// protected_symlinks' rule: a link in a sticky folder that everyone may
// write is followed only by its owner, or when the folder's owner made it.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    // Both bits are needed, as in a folder of mode 1777. If root owns that folder, a link made by
    // uid 1000 is followed when uid 1000 runs this, but refused when root does.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

std::string Reason(int error) {
    return std::strerror(error);
}

// The resolving of one path: the part resolved so far, physically, and the
// parts still to go.
class PathWalk {
  public:
    explicit PathWalk(const std::string& path) : path_(path) {
        PrependParts(path, parts_);
        if (!path.starts_with('/')) {
            std::error_code error;
            const std::filesystem::path here = std::filesystem::current_path(error);
            if (error) {
                throw Fail("the current folder is gone: " + error.message());
            }
            PrependParts(here.string(), parts_);  // goes before the path's parts
        }
    }

    std::string Resolve() {
        while (!parts_.empty()) {
            Step();
        }
        return resolved_.empty() ? "/" : resolved_;
    }

  private:
    CliError Fail(const std::string& why) const {
        return CliError("cannot rewrite '" + path_ + "': " + why + "; nothing was changed");
    }

    void Step() {
        const std::string part = std::move(parts_.front());
        parts_.pop_front();
        // Cutting the text is enough because resolved_ holds no links: "/a/b" becomes "/a", "/a"
        // becomes "", and the root stays the root.
        if (part == "..") {
            const std::size_t slash = resolved_.rfind('/');
            resolved_.resize(slash == std::string::npos ? 0 : slash);
            return;
        }
        std::string next = resolved_;
        next.append("/").append(part);
        struct stat status = {};
        // lstat sees the link itself, where stat would already have followed it. The last part
        // must exist too.
        if (lstat(next.c_str(), &status) != 0) {
            throw Fail(Reason(errno));
        }
        if (S_ISLNK(status.st_mode)) {
            Follow(next, status);
            return;
        }
        if (!parts_.empty() && !S_ISDIR(status.st_mode)) {
            throw Fail(Reason(ENOTDIR));
        }
        resolved_ = std::move(next);
    }

    void Follow(const std::string& link, const struct stat& status) {
        // Counted over the whole walk, so a loop ends at the 41st link.
        if (++links_ > kMostLinks) {
            throw Fail(Reason(ELOOP));
        }
        const std::string folderPath = resolved_.empty() ? "/" : resolved_;
        struct stat folder = {};
        if (lstat(folderPath.c_str(), &folder) != 0) {
            throw Fail(Reason(errno));
        }
        if (!MayFollow(folder, status)) {
            throw Fail(Unfollowed(link, status, folderPath));
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(link, error);
        if (error) {
            throw Fail(error.message());
        }
        // A relative target goes on from the link's folder, which resolved_ still holds: for
        // "/a/l" leading to "../c" with "d" to go, the walk ends at "/c/d".
        if (target.is_absolute()) {
            resolved_.clear();
        }
        PrependParts(target.string(), parts_);
    }

    static std::string Unfollowed(const std::string& link, const struct stat& status,
                                  const std::string& folder) {
        return "the symbolic link '" + link + "' is " + UserName(status.st_uid) +
               "'s, in the folder '" + folder +
               "' that everyone may write (sticky) and that is not theirs; such a link is not "
               "followed (the rule of the kernel's protected_symlinks)";
    }

    std::string path_;      // as named, for the messages
    std::string resolved_;  // without a trailing slash: "" is the root
    std::deque<std::string> parts_;
    int links_ = 0;
};

}  // namespace

std::string FollowPathToRewrite(const std::string& path) {
    return PathWalk(path).Resolve();
}

}  // namespace pimask::cli
