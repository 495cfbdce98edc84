// Windows and macOS keep a copied text on the clipboard after the program
// that copied it has ended: there is nothing to do.
#include "app/keeper_hand_over.h"

namespace pimask::app {

void HandOverClipboard() {}

void KeepClipboardAfterExit() {}

}  // namespace pimask::app
