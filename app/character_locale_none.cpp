#include "app/character_locale.h"

namespace pimask::app {

// Windows takes window titles as UTF-16, whatever the C library's locale.
void UseUtf8Characters() {}

}  // namespace pimask::app
