/*
 * Fills a LoadSettings from the running process: a look-up function for its environment variables,
 * and a hallib folder that keeps its default when neither source gives one.
 */
#include "hal/machine_settings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace pimask::hal {

namespace {

// Where LinuxCNC's Debian package puts its hallib folder.
constexpr const char* kHalLibDir = "/usr/share/linuxcnc/hallib";

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

LoadSettings MachineSettings() {
    LoadSettings settings;
    settings.environment = Environment;
    const char* halLib = std::getenv("HALLIB_DIR");
    // With an error_code the look-up answers false on failure instead of throwing.
    std::error_code error;
    if (halLib != nullptr && *halLib != '\0') {
        settings.halLibDir = halLib;
    } else if (std::filesystem::is_directory(kHalLibDir, error)) {
        settings.halLibDir = kHalLibDir;
    }
    return settings;
}

}  // namespace pimask::hal
