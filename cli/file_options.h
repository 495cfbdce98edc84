// The FILEs and options of check and fit, and the configurations they name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hal/configuration.h"

namespace pimask::cli {

// check takes --ini and --names; fit also --driver, --hex and --in-place.
struct FileOptions {
    std::vector<std::string> files;
    std::optional<std::string> ini;
    std::optional<std::string> names;
    std::optional<std::string> driver;
    bool hex = false;
    bool inPlace = false;
};

// Throws CliError for an unknown option, an option given twice or without
// its value, and for no FILE.
FileOptions ParseFileOptions(std::span<const std::string> args, bool fitOptions);

// The configurations of the FILEs, read with this process's environment and
// LinuxCNC's hallib folder ($HALLIB_DIR, else where its Debian package puts
// it). Throws hal::ReadError.
std::vector<hal::Configuration> LoadFiles(const FileOptions& options);

}  // namespace pimask::cli
