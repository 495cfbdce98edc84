// The program's font: the face shipped inside it, so the Chinese captions
// look the same on every desktop.
#pragma once

#include <QString>

namespace pimask::ui {

// Loads the embedded assets and makes the embedded face the application's
// font family; keeps the default family when the face cannot be loaded.
// Call once, after the QApplication exists. Returns the family in use.
QString UseEmbeddedFont();

}  // namespace pimask::ui
