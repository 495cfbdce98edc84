// A port written and judged: the new folder, then check on the
// configuration in it, as every face reports it.
#pragma once

#include <string>
#include <vector>

#include "hal/configuration.h"
#include "hal/finding.h"
#include "port/port.h"

namespace pimask::port {

// The folder a configuration file lies in, which the port copies.
std::string ConfigurationFolder(const std::string& config);

// Where the configuration file lies in the port written at `destination`.
std::string PortedConfiguration(const std::string& config, const std::string& destination);

struct PortCheck {
    std::vector<hal::Finding> findings;  // check's, on the ported configuration
    bool clean = false;                  // none of them is an error
};

// Writes `result` as a copy of `config`'s folder at `destination`
// (WriteFolder), then reads the ported `config` there with `settings` and
// judges it as check does. Throws PortError when nothing could be written,
// and hal::ReadError when the written configuration cannot be read back.
PortCheck WritePort(const std::string& config, const PortResult& result,
                    const std::string& destination, const hal::LoadSettings& settings);

}  // namespace pimask::port
