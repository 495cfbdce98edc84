// A machine configuration as LinuxCNC runs it: which HAL files, in which
// order, and the commands in them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hal/file_reading.h"
#include "hal/finding.h"
#include "hal/hal_file.h"
#include "hal/ini_file.h"

namespace pimask::hal {

struct LoadSettings {
    // The process environment ($VAR in HAL files, ~ in paths).
    std::function<std::optional<std::string>(const std::string& name)> environment;
    // LinuxCNC's hallib folder, for LIB: names; empty when it is not installed.
    std::string halLibDir;
    // How each file of the configuration is read, the INI and HAL files it
    // names too; empty: ReadWholeFile with its default rules.
    std::function<std::string(const std::string& path)> readFile = {};
};

using IniTexts = std::map<std::string, std::shared_ptr<const std::string>>;

struct Configuration {
    std::string name;                    // the INI file, or the first HAL file
    std::vector<HalCommand> commands;    // in the order LinuxCNC runs them
    std::vector<Finding> findings;       // about reading it: missing files, NUL bytes, ...
    std::shared_ptr<const IniFile> ini;  // the INI file, when there is one
    // Where its HAL files' $VAR and [SECTION]KEY got their values.
    Lookups lookups = {};
    // The bytes of the INI file and the files it includes, by path, as they
    // were read (the HAL files' are with their commands).
    IniTexts iniTexts = {};
    // The files it names that are not there, in LinuxCNC's words (each is
    // an error of findings too): what such a file would run is unknown.
    std::vector<Finding> missingFiles = {};
};

// Each FILE ending in ".ini" is a configuration of its own: its
// [HAL]HALFILE entries in order (paths relative to the INI's folder, LIB:
// names from the hallib folder, .tcl files skipped with a note), then its
// [HAL]HALCMD entries, then [HAL]POSTGUI_HALFILE. The other FILEs together
// are one configuration, read in order; `iniForHal` gives their [SECTION]KEY
// values. "source FILE" commands are followed. A file that a HALFILE,
// POSTGUI_HALFILE or "source" names but that is not there is an error
// finding in LinuxCNC's words, and the reading goes on without it; a FILE
// given that cannot be read throws ReadError.
std::vector<Configuration> LoadConfigurations(const std::vector<std::string>& files,
                                              const std::optional<std::string>& iniForHal,
                                              const LoadSettings& settings);

// The most HAL text one configuration reads, each reading of a file
// counted: a file sourced over and over must not read on for ever.
inline constexpr std::size_t kMaxHalText = std::size_t{256} << 20;
// The most "source" commands one configuration follows.
inline constexpr int kMaxSourcedFiles = 10000;

}  // namespace pimask::hal
