// The desktop clipboard, reached through Qt.
#pragma once

#include "core/commands.h"

namespace pimask::ui {

// Replaces everything on the clipboard with one plain-text item. Qt keeps
// the text and serves it to other programs on request; on X11 it hands the
// text to a running clipboard manager when the program ends.
class QtClipboard : public Clipboard {
  public:
    bool SetClipboardText(std::string_view text) override;
};

}  // namespace pimask::ui
