/*
 * Copies a configuration folder to a new place, putting the ported texts where the changed files
 * were. The copy grows in a hidden folder beside the destination and takes the final name by one
 * rename, so a half-made port never stands under that name. The checks come first, then the
 * signals are held, the entries copied and synced, and the rename done. A failure before the
 * rename leaves by exception, and the hidden folder's owner then removes it.
 */
#include "port/write_folder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <ranges>
#include <system_error>
#include <vector>

#include "port/durable_write.h"
#include "port/ending_signals.h"
#include "port/port_error.h"

namespace pimask::port {

namespace fs = std::filesystem;

namespace {

std::string Reason(const std::error_code& error) {
    return error.message();
}

// The copy beside the destination: removed when the object goes unless it
// has been renamed into place.
class HiddenCopy {
  public:
    // Beside the destination, so that the final rename normally stays within one file system. For
    // /a/mill-pi the name is /a/.mill-pi.pimask- and a random number.
    explicit HiddenCopy(const fs::path& destination) {
        std::random_device seed;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate =
                destination.parent_path() /
                ("." + destination.filename().string() + ".pimask-" + std::to_string(seed()));
            std::error_code error;
            // An existing folder gives false without an error, so the loop tries another number; a
            // real error ends the attempts at once.
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
            if (error) {
                throw PortError("cannot make a folder beside " + destination.string() + ": " +
                                Reason(error));
            }
        }
        throw PortError("cannot make a folder beside " + destination.string());
    }
    ~HiddenCopy() {
        if (!path_.empty()) {
            // The error code keeps a failed removal from throwing, which during the unwinding of a
            // PortError would end the program.
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    HiddenCopy(const HiddenCopy&) = delete;
    HiddenCopy& operator=(const HiddenCopy&) = delete;
    HiddenCopy(HiddenCopy&&) = delete;
    HiddenCopy& operator=(HiddenCopy&&) = delete;

    const fs::path& path() const { return path_; }
    // To be called only after the rename has succeeded: an empty path is what tells the destructor
    // to remove nothing.
    void Kept() { path_.clear(); }

  private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Closed before the test because buffered text may reach the file only here, and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        throw PortError("cannot write " + path.string());
    }
}

void CopyEntry(const fs::directory_entry& entry, const fs::path& target,
               const std::map<fs::path, const std::string*>& texts) {
    std::error_code error;
    // Does not follow a link, so a link is copied as a link and not as what it points to.
    const fs::file_status status = entry.symlink_status(error);
    if (fs::is_symlink(status)) {
        fs::copy_symlink(entry.path(), target, error);
    } else if (fs::is_directory(status)) {
        fs::create_directory(target, error);
    } else if (fs::is_regular_file(status)) {
        // The keys were made canonical the same way in WriteFolder; any other spelling of the path
        // would miss and copy the old text.
        const auto text = texts.find(fs::weakly_canonical(entry.path()));
        if (text != texts.end()) {
            WriteText(target, *text->second);
        } else {
            fs::copy_file(entry.path(), target, error);
        }
        if (!error) {
            // Set after the contents, so that a read-only file can still be written; a file made
            // by WriteText has only default permissions until here.
            fs::permissions(target, status.permissions(), error);
        }
        if (!error) {
            SyncToDisk(target);
        }
    } else {
        throw PortError(entry.path().string() +
                        " is neither a file, a folder nor a link: it cannot be copied");
    }
    if (error) {
        throw PortError("cannot copy " + entry.path().string() + ": " + Reason(error));
    }
}

// The folders under `root` and `root` itself, each after the folders in it.
void SyncFolders(const fs::path& root) {
    // The iterator gives a folder before what is in it, so a, a/b is synced in reverse as a/b, a.
    std::vector<fs::path> folders;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(root, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (error) {
            break;
        }
        if (entry->is_directory(error) && !entry->is_symlink(error)) {
            folders.push_back(entry->path());
        }
    }
    // A failed increment also makes the iterator the end one, so the loop can stop without its own
    // test seeing the error.
    if (error) {
        throw PortError("cannot read " + root.string() + ": " + Reason(error));
    }
    for (const fs::path& folder : std::views::reverse(folders)) {
        SyncToDisk(folder);
    }
    SyncToDisk(root);
}

}  // namespace

// A trailing slash leaves an empty filename, so "cfg/mill/" is cut to "cfg/mill" and gives
// "cfg/mill-pi". A "." has no name to extend and is made absolute first: in /home/mill it gives
// "/home/mill-pi".
std::string DefaultDestination(const std::string& folder) {
    fs::path path = fs::path(folder).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    if (path.filename() == "." || path.filename().empty()) {
        path = fs::absolute(path).lexically_normal();
        if (path.filename().empty()) {
            path = path.parent_path();
        }
    }
    return path.string() + "-pi";
}

void WriteFolder(const std::string& folder, const std::vector<PortedFile>& files,
                 const std::string& destination) {
    // Both paths are made absolute with links resolved, so that they can be compared; the weak
    // form allows a destination that does not exist yet.
    const fs::path source = fs::weakly_canonical(fs::absolute(folder));
    fs::path target = fs::weakly_canonical(fs::absolute(destination));
    if (target.filename().empty()) {
        target = target.parent_path();
    }
    // Compares whole path components, not characters: for /a/mill, /a/mill/out is refused but
    // /a/mill-pi passes. A destination inside the source would have the walk meet its own copy.
    const auto [sourceEnd, targetAt] =
        std::mismatch(source.begin(), source.end(), target.begin(), target.end());
    if (sourceEnd == source.end()) {
        throw PortError(destination +
                        " is the configuration's folder or inside it: the port "
                        "goes into a folder of its own");
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    // An empty folder is allowed because a POSIX rename can replace it.
    if (fs::exists(status) && (!fs::is_directory(status) || !fs::is_empty(target, error))) {
        throw PortError(destination + " exists and is not an empty folder: nothing was written");
    }
    if (!fs::is_directory(target.parent_path(), error)) {
        throw PortError("the folder " + target.parent_path().string() + " for " + destination +
                        " does not exist");
    }
    // Points into the caller's files, which outlive this call, so no text is copied.
    std::map<fs::path, const std::string*> texts;
    for (const PortedFile& file : files) {
        texts.emplace(fs::weakly_canonical(fs::absolute(file.path)), &file.contents);
    }
    // Must be declared before the copy: destruction runs in reverse, so the hidden folder is
    // removed while the signals are still held.
    const EndingSignalsHeld signalsHeld;  // a signal now waits for the copy to go
    HiddenCopy copy(target);
    // The walk below does not yield the source folder itself, so its permissions are carried over
    // here.
    fs::permissions(copy.path(), fs::status(source).permissions(), error);
    for (auto entry = fs::recursive_directory_iterator(source, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (error) {
            throw PortError("cannot read " + source.string() + ": " + Reason(error));
        }
        if (EndingSignalsHeld::Pending()) {
            throw PortError("interrupted: nothing was written");  // the copy goes first
        }
        // Lexically: fs::relative would follow a link and name the copy
        // after the link's target.
        CopyEntry(*entry, copy.path() / entry->path().lexically_relative(source), texts);
    }
    if (error) {
        throw PortError("cannot read " + source.string() + ": " + Reason(error));
    }
    // Each folder's entries on the disk, the deepest first, before the
    // rename makes the copy the port: never a port whose files are empty
    // after a power cut.
    SyncFolders(copy.path());
    // Asked once more because syncing can take long, and this is the last point where stopping
    // leaves no port behind.
    if (EndingSignalsHeld::Pending()) {
        throw PortError("interrupted: nothing was written");
    }
    fs::rename(copy.path(), target, error);
    if (error) {
        throw PortError("cannot put the port at " + destination + ": " + Reason(error) +
                        "; nothing was written");
    }
    copy.Kept();
    // The rename is the parent's entry: on the disk too before "written".
    SyncToDisk(target.parent_path());
}

}  // namespace pimask::port
