#include "cli/file_metadata.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/outcome.h"

namespace pimask::cli {

namespace {

constexpr mode_t kModeBits = 07777;

struct stat StatOf(int descriptor, const std::string& path) {
    struct stat status = {};
    if (fstat(descriptor, &status) != 0) {
        const int error = errno;
        throw CliError("cannot read what '" + path + "' is: " + std::strerror(error));
    }
    return status;
}

// Calls `get(buffer, size)`, which works as flistxattr and fgetxattr do,
// with a buffer as large as it needs; nothing when the file system keeps no
// extended attributes, or (for one attribute) when the file has none of
// that name. Throws CliError naming `path` for any other failure.
template <typename Get>
std::optional<std::string> ReadSized(Get get, const std::string& path) {
    for (;;) {
        ssize_t size = get(nullptr, 0);
        if (size >= 0) {
            std::string value(static_cast<std::size_t>(size), '\0');
            size = get(value.data(), value.size());
            if (size >= 0) {
                value.resize(static_cast<std::size_t>(size));
                return value;
            }
        }
        const int error = errno;
        if (error == ENOTSUP || error == ENODATA) {
            return std::nullopt;
        }
        if (error != ERANGE) {  // ERANGE: it grew since it was measured
            throw CliError("cannot read the extended attributes of '" + path +
                           "': " + std::strerror(error));
        }
    }
}

// Every extended attribute of the file, by name: the ACL is one of them
// (system.posix_acl_access), so is an SELinux label.
std::map<std::string, std::string> Attributes(int descriptor, const std::string& path) {
    std::map<std::string, std::string> attributes;
    const std::optional<std::string> names =
        ReadSized([descriptor](char* buffer,
                               std::size_t size) { return flistxattr(descriptor, buffer, size); },
                  path);
    if (!names) {
        return attributes;
    }
    // The names, each ended by a NUL.
    const std::string_view list(*names);
    for (std::size_t start = 0; start < list.size();) {
        const std::string name(list.substr(start, list.find('\0', start) - start));
        start += name.size() + 1;
        std::optional<std::string> value = ReadSized(
            [descriptor, &name](char* buffer, std::size_t size) {
                return fgetxattr(descriptor, name.c_str(), buffer, size);
            },
            path);
        if (value) {
            attributes.emplace(name, std::move(*value));
        }
    }
    return attributes;
}

[[noreturn]] void CannotKeep(const std::string& path, const std::string& what, int error) {
    throw CliError("cannot give the new '" + path + "' " + what + " (" + std::strerror(error) +
                   "); run fit as the file's owner or as root; nothing was changed");
}

}  // namespace

void CopyFileMetadata(int from, int to, const std::string& path) {
    const struct stat wanted = StatOf(from, path);
    const struct stat made = StatOf(to, path);
    // Owner first: changing it clears the set-id bits, which the mode then sets.
    if ((made.st_uid != wanted.st_uid || made.st_gid != wanted.st_gid) &&
        fchown(to, wanted.st_uid, wanted.st_gid) != 0) {
        CannotKeep(path,
                   "its owner and group (" + std::to_string(wanted.st_uid) + ":" +
                       std::to_string(wanted.st_gid) + ")",
                   errno);
    }
    if (fchmod(to, wanted.st_mode & kModeBits) != 0) {
        CannotKeep(path, "its mode", errno);
    }
    const std::map<std::string, std::string> attributes = Attributes(from, path);
    for (const auto& [name, value] : Attributes(to, path)) {
        if (!attributes.contains(name) && fremovexattr(to, name.c_str()) != 0) {
            CannotKeep(path, "no " + name + " attribute, as the file has none", errno);
        }
    }
    for (const auto& [name, value] : attributes) {
        if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            const int error = errno;
            const std::map<std::string, std::string> now = Attributes(to, path);
            const auto found = now.find(name);
            if (found == now.end() || found->second != value) {
                CannotKeep(path, "its " + name + " attribute", error);
            }
        }
    }
    // Setting an ACL sets the group bits of the mode too: whatever was done,
    // the result must be the file's own.
    const struct stat result = StatOf(to, path);
    if (result.st_uid != wanted.st_uid || result.st_gid != wanted.st_gid ||
        (result.st_mode & kModeBits) != (wanted.st_mode & kModeBits) ||
        Attributes(to, path) != attributes) {
        CannotKeep(path, "its owner, group, mode and attributes exactly", EPERM);
    }
}

}  // namespace pimask::cli
