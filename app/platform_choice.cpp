#include "app/platform_choice.h"

namespace pimask::app {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string PreferredPlatform(const EnvironmentReader& environment) {
    if (IsSet(environment("QT_QPA_PLATFORM")) || !IsSet(environment("DISPLAY"))) {
        return {};
    }
    return "xcb;wayland";  // Qt tries them in this order
}

}  // namespace pimask::app
