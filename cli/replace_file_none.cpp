// Systems without the Linux calls that keep a file's owner, attributes and
// lock through a rewrite: --in-place refuses instead of risking the file.
#include "cli/outcome.h"
#include "cli/replace_file.h"
#include "cli/temporary_file.h"

#include <utility>

namespace pimask::cli {

namespace {

[[noreturn]] void Unavailable(const std::string& path) {
    throw CliError("--in-place is not available on this system; '" + path + "' was not changed");
}

}  // namespace

LockedFile::LockedFile(const std::string& path) : path_(path) {
    Unavailable(path);
}

LockedFile::~LockedFile() = default;

bool LockedFile::Holds(std::string_view /*bytes*/) {
    return false;
}

bool LockedFile::IsAt(int /*folder*/, const std::string& /*name*/,
                      std::string_view /*bytes*/) const {
    return false;
}

PreparedRewrite::PreparedRewrite(std::shared_ptr<LockedFile> file,
                                 std::shared_ptr<const std::string> /*checked*/,
                                 std::string_view /*contents*/)
    : file_(std::move(file)) {
    Unavailable(file_->path());
}

PreparedRewrite::~PreparedRewrite() = default;

void PreparedRewrite::Commit() {
    Unavailable(file_->path());
}

void PreparedRewrite::Discard() {}

}  // namespace pimask::cli
