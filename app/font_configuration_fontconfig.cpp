// Linux and other systems where Qt asks fontconfig for the fonts.
#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

#include "app/font_configuration.h"

namespace pimask::app {

namespace {

// Without a cache folder fontconfig would scan every font file at each
// start; its usual start then adds its default folders, so it is left to
// that.
bool NamesCacheFolders(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (folders == nullptr) {
        return false;
    }
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

bool LoadWithoutTemplates() {
    // Fontconfig reads FC_DEBUG only in its usual start.
    if (const char* debug = std::getenv("FC_DEBUG"); debug != nullptr && *debug != '\0') {
        return false;
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    // FcTrue: a missing or broken configuration is an error, for which the
    // usual start has its fallback.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) == FcFalse || !NamesCacheFolders(config) ||
        FcConfigBuildFonts(config) == FcFalse || FcConfigSetCurrent(config) == FcFalse) {
        FcConfigDestroy(config);
        return false;
    }
    // The configuration stays current for the whole run; fontconfig
    // versions differ in whether FcConfigSetCurrent takes a reference, so
    // this one is kept rather than released.
    return true;
}

void Load() {
    if (!LoadWithoutTemplates()) {
        FcInit();
    }
}

// The application object sets the program's locale as it starts, which a
// thread must not read meanwhile; fontconfig reads numbers in the locale's
// way, and the C locale's reading gives the same values.
void LoadInCLocale() {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c == locale_t{}) {
        return;  // Qt's first use of the fonts loads them then
    }
    const locale_t previous = uselocale(c);
    Load();
    uselocale(previous);
    freelocale(c);
}

// Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment as it
// starts, and its Wayland platform XDG_ACTIVATION_TOKEN: the loading would
// read the environment while it changes.
bool EnvironmentChangesAtStart() {
    return std::getenv("DESKTOP_STARTUP_ID") != nullptr ||
           std::getenv("XDG_ACTIVATION_TOKEN") != nullptr;
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() {
    if (!EnvironmentChangesAtStart()) {
        try {
            loader_ = std::thread(LoadInCLocale);
            return;
        } catch (const std::system_error&) {  // NOLINT(bugprone-empty-catch)
            // No thread to be had: loaded here, below.
        }
    }
    Load();
}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::Wait() {
    if (loader_.joinable()) {
        loader_.join();
    }
}

}  // namespace pimask::app
