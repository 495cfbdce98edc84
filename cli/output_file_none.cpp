// Systems without the Linux calls: the new file is written beside the
// target under a hidden name and renamed over it, without the clean-up on
// signals.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli/outcome.h"
#include "cli/output_file.h"

namespace pimask::cli {

void WriteOutputFile(const std::string& path, std::string_view contents) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
        throw CliError("-o " + path + " is not a regular file; nothing was written");
    }
    const std::filesystem::path hidden =
        file.parent_path() / ("." + file.filename().string() + ".pimask-new");
    {
        std::ofstream out(hidden, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(hidden, error);
            throw CliError("cannot write '" + path + "'; nothing was written");
        }
    }
    std::filesystem::rename(hidden, file, error);
    if (error) {
        std::filesystem::remove(hidden, error);
        throw CliError("cannot write '" + path + "'; nothing was written");
    }
}

}  // namespace pimask::cli
