// Elsewhere the window's own placement of its frame holds.
#include "app/window_placement.h"

namespace pimask::app {

void PlaceFrameOnScreen(QWidget& /*window*/) {}

}  // namespace pimask::app
