// The wiring sheet of any HAL text, and of any plan with its signals: what
// reaches the SVG is printable and escaped, whatever the names hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/line_names.h"
#include "fuzz/fuzz_input.h"
#include "hal/configuration.h"
#include "hal/hal_file.h"
#include "sheet/sheet_svg.h"
#include "sheet/wiring_sheet.h"

namespace {

using pimask::fuzz::Require;

std::size_t Count(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// No control character but the line ends, every '&' an entity, every
// element closed.
void RequireSafe(const std::string& svg) {
    for (std::size_t i = 0; i < svg.size(); ++i) {
        const auto byte = static_cast<unsigned char>(svg[i]);
        Require(byte >= 0x20 || byte == '\n');
        if (svg[i] == '&') {
            const std::string_view rest = std::string_view(svg).substr(i);
            Require(rest.starts_with("&amp;") || rest.starts_with("&lt;") ||
                    rest.starts_with("&gt;") || rest.starts_with("&quot;") ||
                    rest.starts_with("&apos;"));
        }
    }
    Require(Count(svg, "<text ") == Count(svg, "</text>"));
    Require(Count(svg, "<title>") == Count(svg, "</title>"));
    Require(Count(svg, "<g>") == Count(svg, "</g>"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = pimask::fuzz::AsText(data, size);
    pimask::hal::Lookups lookups;
    lookups.environment = [](const std::string&) -> const std::string* { return nullptr; };
    lookups.ini = [](const std::string&, const std::string&) -> const std::string* {
        return nullptr;
    };
    pimask::hal::Configuration configuration;
    configuration.name = "f.hal";
    configuration.commands =
        ReadHalText(text, "f.hal", lookups, pimask::hal::ReadMode::TopLevel).commands;
    const pimask::sheet::ConfigurationSheet drawn =
        pimask::sheet::SheetOfConfiguration(configuration, std::nullopt, nullptr);
    if (drawn.sheet) {
        RequireSafe(pimask::sheet::SheetSvg(*drawn.sheet));
    }
    // The window's way: a plan from the first bytes, the text's signals.
    pimask::Plan plan{};
    for (std::size_t i = 0; i < plan.size() && i < size; ++i) {
        plan[i] = static_cast<pimask::Role>(static_cast<unsigned char>(text[i]) % 3);
    }
    for (const auto driver : {pimask::drivers::Driver::PiGpio, pimask::drivers::Driver::Gpio}) {
        RequireSafe(pimask::sheet::SheetSvg(pimask::sheet::SheetOfPlan(
            plan, driver, pimask::drivers::KnownLineNames(pimask::drivers::Naming::Pi4),
            &configuration)));
    }
    return 0;
}
