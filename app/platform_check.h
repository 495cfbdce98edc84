// Window systems that Qt starts without a complaint, but on which the window
// could never be seen: each is refused with the start-up failure line,
// instead of a process that runs for ever with nothing on the screen.
#pragma once

#include <QString>

namespace pimask::app {

// Before the application is created: the line for a QT_SCALE_FACTOR (its
// value, empty when unset) that Qt would take but cannot draw at, or an
// empty text. Like Qt, it passes over a value that is not a number; 0, a
// negative, an infinite or an undefined factor makes every length of the
// window zero or undefined.
QString ScaleFactorFault(const QString& value);

// Once the application is created: the line for a platform that cannot
// show the window (no screen at all, or one that draws no widgets), or an
// empty text.
QString PlatformFault();

}  // namespace pimask::app
