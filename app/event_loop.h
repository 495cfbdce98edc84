// The event loop: from the created application to the closed window.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "app/guarded_application.h"

namespace pimask::app {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Creates and shows the window, then runs the event loop until the window
// is closed. Returns the exit status: 0 after a normal close, -1 after a
// fatal error (reported to the user first).
int RunWindow(GuardedApplication& app, const WindowFactory& createWindow);

}  // namespace pimask::app
