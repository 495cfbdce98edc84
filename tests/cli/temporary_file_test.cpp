// The last step of a rewrite: the new file takes the old one's name only
// when what it displaces is the file that was checked; a file another
// program renamed over the name at the last moment is put back, whole.
#include "cli/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_files.h"

namespace pimask::cli {
namespace {

namespace fs = std::filesystem;
using test::TempFiles;

ino_t InodeOf(const std::string& path) {
    struct stat status = {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

std::size_t FilesIn(const TempFiles& files) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(files.Path("")), fs::directory_iterator()));
}

struct Folder {
    explicit Folder(const TempFiles& files)
        : descriptor(open(files.Path("").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() { close(descriptor); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&&) = delete;
    Folder& operator=(Folder&&) = delete;
    int descriptor;
};

TEST(TemporaryFile, ReplacesOnlyTheFileThatWasChecked) {
    enum class Meanwhile { Nothing, Saved, Removed };
    struct Case {
        Meanwhile meanwhile;
        bool replaced;
        const char* after;  // m.hal's bytes, or nullptr when there is none
    };
    for (const Case& c :
         {Case{Meanwhile::Nothing, true, "new\n"}, Case{Meanwhile::Saved, false, "saved\n"},
          Case{Meanwhile::Removed, false, nullptr}}) {
        TempFiles files;
        const ino_t checked = InodeOf(files.Write("m.hal", "old\n"));
        if (c.meanwhile == Meanwhile::Saved) {
            // An editor's save: a new file renamed over the name.
            fs::rename(files.Write("saved.hal", "saved\n"), files.Path("m.hal"));
        } else if (c.meanwhile == Meanwhile::Removed) {
            fs::remove(files.Path("m.hal"));
        }
        const Folder folder(files);
        bool replaced = false;
        {
            TemporaryFile file(folder.descriptor, files.Path(""), "m.hal");
            file.WriteAndSync("new\n");
            replaced = file.ReplaceExpected("m.hal", [&](int at, const std::string& name) {
                struct stat status = {};
                return fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       status.st_ino == checked;
            });
        }
        EXPECT_EQ(replaced, c.replaced);
        if (c.after != nullptr) {
            EXPECT_EQ(files.Read("m.hal"), c.after);
        }
        EXPECT_EQ(FilesIn(files), c.after != nullptr ? 1U : 0U) << "a hidden file stayed";
    }
}

}  // namespace
}  // namespace pimask::cli
