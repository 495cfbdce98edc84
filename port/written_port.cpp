/*
 * Writes the port to disk and then judges what was written, not the texts in memory: the
 * configuration is loaded again from the new folder, so its findings name the copied files.
 */
#include "port/written_port.h"

#include <filesystem>
#include <optional>

#include "halcheck/verdict.h"
#include "port/write_folder.h"

namespace pimask::port {

std::string ConfigurationFolder(const std::string& config) {
    // The path is made absolute first, because a bare "mill.ini" has an empty parent; from
    // /home/u/cnc it gives "/home/u/cnc".
    return std::filesystem::absolute(config).parent_path().lexically_normal().string();
}

std::string PortedConfiguration(const std::string& config, const std::string& destination) {
    return (std::filesystem::path(destination) / std::filesystem::path(config).filename()).string();
}

PortCheck WritePort(const std::string& config, const PortResult& result,
                    const std::string& destination, const hal::LoadSettings& settings) {
    WriteFolder(ConfigurationFolder(config), result.files, destination);
    const std::vector<hal::Configuration> configurations =
        hal::LoadConfigurations({PortedConfiguration(config, destination)}, std::nullopt, settings);
    halcheck::VerdictRequest checkOnly;
    // The verdict is wanted for its findings and error flag, so the fit is switched off.
    checkOnly.fit = false;
    halcheck::Verdict verdict = halcheck::JudgeConfiguration(configurations.front(), checkOnly);
    return {std::move(verdict.findings), !verdict.hasErrors};
}

}  // namespace pimask::port
