// Where no screen has an area, as on an X server whose outputs are all
// switched off, Qt's screens give the window no place: it would open partly
// off the desktop, and stay there when an output comes back.
#pragma once

#include <QWidget>

namespace pimask::app {

// When no screen has an area, centres the window (not yet shown) on the
// whole desktop: on X11 the root window. Otherwise, and elsewhere, it does
// nothing: the window has placed itself on its screen.
void CentreWhereNoScreenIs(QWidget& window);

}  // namespace pimask::app
