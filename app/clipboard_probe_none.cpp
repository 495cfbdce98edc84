// Elsewhere the platform's clipboard answers for itself.
#include "app/clipboard_probe.h"

namespace pimask::app {

QString ClipboardOwnerSilence() {
    return {};
}

}  // namespace pimask::app
