// The system's font configuration, loaded before Qt asks for it.
#pragma once

#include <thread>

namespace pimask::app {

// Where fontconfig serves Qt's fonts, loads its configuration as Qt's first
// use would (the system's and the user's fonts.conf, or those that
// FONTCONFIG_FILE and FONTCONFIG_PATH name, and the font list from its
// caches) but without also parsing every template of the configuration
// folder, which only fontconfig's own tools list. Any trouble leaves it to
// fontconfig's usual start. Elsewhere it does nothing.
//
// The loading runs on a thread of its own while the application object is
// made, and is waited for by Wait() or the destructor: create this before
// the application object, with the environment as it stays, and wait
// before anything uses a font. Where the application object changes the
// environment as it starts (it takes the desktop's startup notification
// out of it), or no thread can be started, it loads at once instead.
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad(FontConfigurationLoad&&) = delete;
    FontConfigurationLoad& operator=(FontConfigurationLoad&&) = delete;

    void Wait();

  private:
    std::thread loader_;
};

}  // namespace pimask::app
