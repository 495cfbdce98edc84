// Which of Qt's platforms the window asks for.
#pragma once

#include <functional>
#include <string>

namespace pimask::app {

// Reads one environment variable: its value, or nullptr when it is unset.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The value for Qt's -platform option, or an empty text for Qt's own
// choice. Where an X server is at hand (DISPLAY is set, also by XWayland on
// a Wayland desktop), the window asks for xcb, with wayland to fall back on:
// only there can it place itself on the screen and leave its copied text
// on the clipboard after it has closed. A QT_QPA_PLATFORM of the user's
// always wins.
std::string PreferredPlatform(const EnvironmentReader& environment);

}  // namespace pimask::app
