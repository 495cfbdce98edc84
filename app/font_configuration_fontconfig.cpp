// Linux and other systems where Qt asks fontconfig for the fonts.
#include <fontconfig/fontconfig.h>

#include <cstdlib>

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

}  // namespace

void LoadFontConfiguration() {
    if (!LoadWithoutTemplates()) {
        FcInit();
    }
}

}  // namespace pimask::app
