// Systems without the Linux GPIO character devices have no chips to ask.
#include "drivers/line_names.h"

namespace pimask::drivers {

std::vector<std::vector<std::string>> ReadGpioChipLineNames(const std::string& /*folder*/) {
    return {};
}

}  // namespace pimask::drivers
