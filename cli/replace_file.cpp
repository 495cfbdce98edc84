/*
 * Replaces a file's contents by writing them to a new file in the same folder and renaming that
 * over the target. The target's permissions are read before the temporary file is created and
 * given to it before the rename, so the mode carries over. A failure after the creation removes
 * the temporary file and throws CliError.
 */
#include "cli/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "cli/outcome.h"

namespace pimask::cli {

namespace {

namespace fs = std::filesystem;

// A new file next to `target`, opened exclusively so that no other file is
// ever overwritten; its path goes to `created`.
std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& created) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended, not concatenated: "." + ... trips a false -Wrestrict in GCC 12 at -O2.
        std::string name(".");
        name.append(target.filename().string()).append(".pimask-").append(std::to_string(random()));
        // The same folder keeps both names on one file system, which the final rename needs.
        created = target.parent_path() / name;
        if (std::FILE* file = std::fopen(created.string().c_str(), "wbx")) {
            return file;
        }
        // The "x" mode makes fopen fail on an existing name. Only that failure is worth another
        // random name.
        if (errno != EEXIST) {
            break;
        }
    }
    throw CliError("cannot create a temporary file beside '" + target.string() +
                   "': " + std::strerror(errno));
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view contents) {
    std::error_code error;
    // Resolving links first makes the rename replace the file a link points to, not the link.
    const fs::path target = fs::canonical(path, error);
    if (error) {
        throw CliError("cannot rewrite '" + path + "': " + error.message());
    }
    const fs::perms mode = fs::status(target, error).permissions();
    if (error) {
        throw CliError("cannot rewrite '" + path + "': " + error.message());
    }
    fs::path temporary;
    std::FILE* file = CreateTemporaryBeside(target, temporary);
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // fclose flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        fs::remove(temporary, error);
        throw CliError("cannot write '" + temporary.string() + "': " + std::strerror(errno));
    }
    fs::permissions(temporary, mode, fs::perm_options::replace, error);
    if (!error) {
        fs::rename(temporary, target, error);
    }
    if (error) {
        // A separate code, so that the cleanup does not overwrite the error being reported.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw CliError("cannot rewrite '" + path + "': " + error.message());
    }
}

}  // namespace pimask::cli
