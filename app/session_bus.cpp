#include "app/session_bus.h"

#include <string_view>

namespace pimask::app {

namespace {

// Where Debian's and Raspberry Pi OS's libdbus looks first.
constexpr char kLibdbusLauncher[] = "/usr/bin/dbus-launch";
// execvp's search path when PATH is unset.
constexpr char kDefaultPath[] = "/bin:/usr/bin";

bool LauncherOnPath(std::string_view path, const FileTester& exists) {
    for (;;) {
        const std::size_t colon = path.find(':');
        const std::string_view folder = path.substr(0, colon);
        // An empty entry is the current folder, as for execvp.
        const std::string launcher =
            folder.empty() ? std::string("dbus-launch") : std::string(folder) + "/dbus-launch";
        if (exists(launcher)) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        path.remove_prefix(colon + 1);
    }
}

}  // namespace

bool SessionBusCanExist(const EnvironmentReader& environment, const FileTester& exists) {
    if (environment("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return true;
    }
    if (const char* runtime = environment("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime != '\0' && exists(std::string(runtime) + "/bus")) {
        return true;
    }
    const char* path = environment("PATH");
    return exists(kLibdbusLauncher) ||
           LauncherOnPath(path == nullptr ? kDefaultPath : path, exists);
}

}  // namespace pimask::app
