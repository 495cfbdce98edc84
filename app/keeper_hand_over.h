// What becomes of the copied text when the window has closed.
#pragma once

namespace pimask::app {

// On X11 (also XWayland) the clipboard's text lives in the program that
// copied it, and so it does on native Wayland. When pimask owns the
// clipboard still, this starts the clipboard keeper, which serves the text
// from then on, and returns once the keeper owns the clipboard (on Wayland
// only where the compositor offers a data-control protocol). A clipboard
// manager that claims to run is not trusted to keep the text: some never
// answer, and a compositor's own X window manager claims the role and keeps
// nothing. A real one takes the text from the keeper as from any program.
// Elsewhere, and when there is nothing to keep, it does nothing.
void HandOverClipboard();

// Called once the event loop has ended, while the application still runs:
// hands the text over where the window went without a close (another
// client destroyed it), and lets Qt see that it owns the clipboard no
// longer, so that it hands nothing to a clipboard manager as it shuts down.
void KeepClipboardAfterExit();

}  // namespace pimask::app
