// Who places the window on the screen: pimask, or the window manager.
#pragma once

#include <QWidget>

namespace pimask::app {

// Called before the window is first shown, once it has moved itself so
// that a frame of a standard size around it is centred on the screen. On
// X11 the frame is the window manager's:
// - one that tells the frame's size before the window is mapped (EWMH's
//   _NET_REQUEST_FRAME_EXTENTS: openbox, xfwm4, mutter, KWin) has the
//   window moved so that this frame is centred, with no jump once shown;
// - one that draws its frame outside the X server and tells no program its
//   size (the X window managers of wlroots compositors: labwc, sway)
//   would put the client area at the requested place and the title bar
//   above it: the window leaves its place to it, and it centres the frame.
// Without a window manager the window is its own frame, and stays put.
void PlaceFrameOnScreen(QWidget& window);

}  // namespace pimask::app
