// The HAL and INI readers on any bytes: they must not crash, and what they
// return must stay inside the text and in order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "hal/hal_file.h"
#include "hal/ini_file.h"

namespace {

using pimask::fuzz::Require;

pimask::hal::Lookups SomeLookups() {
    pimask::hal::Lookups lookups;
    // Some names resolve, to text that itself looks like more references.
    static const std::string moreReferences = "$X [A]B \"q";
    static const std::string withComment = "a b#c";
    lookups.environment = [](const std::string& name) -> const std::string* {
        return name.size() % 2 == 0 ? &moreReferences : nullptr;
    };
    lookups.ini = [](const std::string& section, const std::string& key) -> const std::string* {
        return section.size() < key.size() ? &withComment : nullptr;
    };
    return lookups;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = pimask::fuzz::AsText(data, size);
    for (const auto mode : {pimask::hal::ReadMode::TopLevel, pimask::hal::ReadMode::Sourced}) {
        const pimask::hal::HalText read = ReadHalText(text, "f.hal", SomeLookups(), mode);
        int lastLine = 0;
        int lastPiece = 0;
        for (const pimask::hal::HalCommand& command : read.commands) {
            Require(command.begin <= command.end && command.end <= text.size());
            // Pieces of one overlong line share its number, in order.
            Require(command.firstLine <= command.line &&
                    (lastLine < command.line ||
                     (lastLine == command.line && lastPiece < command.piece)));
            lastLine = command.line;
            lastPiece = command.piece;
            for (const std::string& token : command.prepared.tokens) {
                Require(!token.empty());
            }
        }
    }
    const pimask::hal::IniFile ini(pimask::hal::SplitLines(text, "f.ini"));
    for (const pimask::hal::IniValue& value : ini.FindAll("HALFILE", "HAL")) {
        Require(!value.value.empty() && value.value.front() != ' ' && value.line != nullptr);
    }
    return 0;
}
