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
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::string FollowPathToRewrite(const std::string& path) {
    const auto fail = [&path](const std::string& why) {
        return CliError("cannot rewrite '" + path + "': " + why + "; nothing was changed");
    };
    std::string resolved;  // without a trailing slash: "" is the root
    std::deque<std::string> parts;
    PrependParts(path, parts);
    if (!path.starts_with('/')) {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (error) {
            throw fail("the current folder is gone: " + error.message());
        }
        PrependParts(here.string(), parts);  // goes before the path's parts
    }
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        if (part == "..") {
            resolved.resize(resolved.rfind('/') == std::string::npos ? 0 : resolved.rfind('/'));
            continue;
        }
        const std::string next = resolved + "/" + part;
        struct stat status {};
        if (lstat(next.c_str(), &status) != 0) {
            throw fail(Reason(errno));
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMostLinks) {
                throw fail(Reason(ELOOP));
            }
            const std::string folderPath = resolved.empty() ? "/" : resolved;
            struct stat folder {};
            if (lstat(folderPath.c_str(), &folder) != 0) {
                throw fail(Reason(errno));
            }
            if (!MayFollow(folder, status)) {
                throw fail("the symbolic link '" + next + "' is " + UserName(status.st_uid) +
                           "'s, in the folder '" + folderPath +
                           "' that everyone may write (sticky) and that is not theirs; such a "
                           "link is not followed (the rule of the kernel's protected_symlinks)");
            }
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(next, error);
            if (error) {
                throw fail(error.message());
            }
            if (target.is_absolute()) {
                resolved.clear();
            }
            PrependParts(target.string(), parts);
            continue;
        }
        if (!parts.empty() && !S_ISDIR(status.st_mode)) {
            throw fail(Reason(ENOTDIR));
        }
        resolved = next;
    }
    return resolved.empty() ? "/" : resolved;
}

}  // namespace pimask::cli
