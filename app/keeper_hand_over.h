// What becomes of the copied text when the window has closed.
#pragma once

namespace pimask::app {

// Called once the event loop has ended, while the application still runs.
// On X11 the clipboard's text lives in the program that copied it. When
// pimask owns the clipboard still, and no clipboard manager runs (Qt hands
// the text to one itself as it shuts down), this starts the clipboard
// keeper, which serves the text from then on, and returns once the keeper
// owns the clipboard. Elsewhere, and when there is nothing to keep, it
// does nothing.
void KeepClipboardAfterExit();

}  // namespace pimask::app
