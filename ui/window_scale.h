// The one factor by which the whole window shrinks on a screen too small for
// it: every rectangle, font size, edge width and picture of the control
// tables is scaled by it when the tables become widgets. At factor 1 every
// value passes through unchanged.
#pragma once

#include <QFont>
#include <QRect>
#include <QScreen>
#include <QSize>

#include "ui/control_table.h"

namespace pimask::ui {

// The outer size the window's place on the screen is worked out for at
// factor 1: the client area plus a fixed frame with a standard title bar.
// The frame itself is the desktop's and does not shrink.
inline constexpr int kOuterWidth = 1135;
inline constexpr int kOuterHeight = 681;

// The screen the window opens on: the primary screen, or where that one has
// no area (an X server whose outputs are off gives Qt a screen of 0 x 0),
// the first screen that has one; nullptr when none has.
const QScreen* ScreenForWindow();

class WindowScale {
  public:
    WindowScale() = default;  // factor 1
    explicit WindowScale(double factor);

    // The factor at which the window's frame fits available, a screen's
    // area without its panels: 1 when the frame fits as it is.
    static WindowScale ToFit(const QRect& available);
    // ToFit for the available area of ScreenForWindow(); 1 when there is none.
    static WindowScale ForWindowScreen();

    double factor() const { return factor_; }
    bool isIdentity() const { return factor_ == 1.0; }

    // A length of the tables, rounded to the nearest pixel.
    int Length(int pixels) const;
    // An edge or line width: never thinner than one pixel.
    int Edge(int pixels) const;
    // A rectangle of the tables. Its edges are scaled, not its size, so
    // controls that meet still meet and none overtakes its neighbour.
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(QSize size) const;
    // The font at the scaled size: pixel sizes stay pixel sizes, point
    // sizes stay point sizes; never below one pixel or point.
    QFont Font(const QFont& font) const;

    // The client area and the outer frame assumed around it.
    QSize ClientSize() const;
    QSize OuterSize() const;

    // Where the outer frame goes: centred on the screen, then moved into
    // the available area where it would reach under a panel or past an
    // edge (as far as it fits; an empty area moves nothing).
    QPoint FramePlace(const QRect& screen, const QRect& available) const;

  private:
    double factor_ = 1.0;
};

// Where a frame of size OUTER goes: centred on SCREEN, then moved into
// AVAILABLE where it would reach under a panel or past an edge (as far as
// it fits; an empty area moves nothing).
QPoint CentredFramePlace(QSize outer, const QRect& screen, const QRect& available);

}  // namespace pimask::ui
