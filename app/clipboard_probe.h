// Whether the clipboard's owner answers at all, asked before the window
// reads the clipboard: Qt's own reading waits seconds for each form of the
// text from an owner that never answers, with the window frozen meanwhile.
#pragma once

#include <QString>

namespace pimask::app {

// Empty when the owner answered within a short bounded wait (or there is
// none, or the window owns the clipboard itself, or the platform has no
// owner to ask); else why the clipboard is not read, one sentence.
QString ClipboardOwnerSilence();

}  // namespace pimask::app
