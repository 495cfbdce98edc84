// port on any HAL file, to each driver: it ports or refuses with a
// PortError, nothing else, and a port's text, read again as halcmd reads
// it, names no parport pin, parameter or function and loads neither
// hal_parport nor probe_parport.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/driver_error.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "hal/configuration.h"
#include "port/port.h"
#include "port/port_error.h"

namespace {

using pimask::fuzz::Require;
using pimask::fuzz::ScratchFolder;
using pimask::fuzz::WriteScratchFile;

pimask::hal::Configuration Load(const std::string& path) {
    return pimask::hal::LoadConfigurations({path}, std::nullopt, pimask::hal::LoadSettings{})
        .front();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile("machine.hal", pimask::fuzz::AsText(data, size));
    for (const pimask::drivers::Driver driver :
         {pimask::drivers::Driver::PiGpio, pimask::drivers::Driver::Gpio}) {
        pimask::port::PortRequest request;
        request.driver = driver;
        request.folder = ScratchFolder();
        pimask::port::PortResult result;
        try {
            result = pimask::port::PortConfiguration(request, Load(path));
        } catch (const pimask::port::PortError&) {
            continue;
        }
        for (const pimask::port::PortedFile& file : result.files) {
            Require(file.path == path);
            const pimask::hal::Configuration ported =
                Load(WriteScratchFile("ported.hal", file.contents));
            for (const pimask::hal::HalCommand& command : ported.commands) {
                const std::vector<std::string>& tokens = command.prepared.tokens;
                for (const std::string& token : tokens) {
                    Require(!token.starts_with("parport."));
                }
                Require(tokens.size() < 2 || tokens[0] != "loadrt" ||
                        (tokens[1] != "hal_parport" && tokens[1] != "probe_parport"));
            }
        }
    }
    return 0;
}
