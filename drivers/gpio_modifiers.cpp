/*
 * Filters the words of a hal_gpio load line for use with another plan. A word goes one of three
 * ways: inputs and outputs are dropped, since the plan decides those lists; a word that is no
 * known modifier with a value passes through; a known modifier is rebuilt from its lines still in
 * use. Names are compared exactly, so the words and `names` must follow the same naming.
 */
#include "drivers/gpio_modifiers.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "drivers/driver.h"
#include "drivers/line_list.h"

namespace pimask::drivers {

std::string KeptGpioModifiers(std::span<const std::string> parameters,
                              std::span<const std::string> written, const Plan& plan,
                              const LineNameTable& names, std::span<const std::string> otherLines) {
    const std::span<const std::string_view> modifiers = ParameterNames(Driver::Gpio).subspan(2);
    const auto inUse = [&plan, &names, otherLines](std::string_view name) {
        return std::any_of(PinTable.begin(), PinTable.end(),
                           [&](const PinColumn& column) {
                               return RoleOf(plan, column) != Role::Unused &&
                                      names[Index(column)] == name;
                           }) ||
               std::find(otherLines.begin(), otherLines.end(), name) != otherLines.end();
    };
    std::string kept;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& parameter = parameters[i];
        const std::size_t equals = parameter.find('=');
        // Without a '=' the whole word is the name, so a bare "inputs" is dropped as well.
        const std::string name = parameter.substr(0, equals);
        if (name == "inputs" || name == "outputs") {
            continue;
        }
        if (equals == std::string::npos ||
            std::find(modifiers.begin(), modifiers.end(), name) == modifiers.end()) {
            kept += " " + (i < written.size() ? written[i] : parameter);
            continue;
        }
        std::vector<std::string> lines;
        for (const std::string_view item :
             SplitAtCommas(std::string_view(parameter).substr(equals + 1))) {
            // With GPIO22 in use and GPIO5 not, "invert=GPIO22,GPIO5" becomes " invert=GPIO22".
            if (inUse(item)) {
                lines.emplace_back(item);
            }
        }
        if (!lines.empty()) {
            kept += " " + name + "=" + Join(lines, ",");
        }
    }
    return kept;
}

}  // namespace pimask::drivers
