// The system's font configuration, loaded before Qt asks for it.
#pragma once

namespace pimask::app {

// Where fontconfig serves Qt's fonts, loads its configuration as Qt's first
// use would (the system's and the user's fonts.conf, or those that
// FONTCONFIG_FILE and FONTCONFIG_PATH name, and the font list from its
// caches) but without also parsing every template of the configuration
// folder, which only fontconfig's own tools list. Any trouble leaves it to
// fontconfig's usual start. Elsewhere it does nothing. Call once, before
// the application object exists.
void LoadFontConfiguration();

}  // namespace pimask::app
