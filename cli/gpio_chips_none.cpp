// Systems without the Linux GPIO character devices have no chips to ask.
#include "line_names.h"

namespace pimask::cli {

std::vector<std::vector<std::string>> ReadGpioChipLineNames() {
    return {};
}

}  // namespace pimask::cli
