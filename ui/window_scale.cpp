/*
 * Works out the factor that shrinks the window onto its screen and applies it to lengths,
 * rectangles and fonts. ForWindowScreen picks a screen and passes its available area to ToFit;
 * Edge, Rect and Size then build on Length, and FramePlace positions the resulting frame. The
 * desktop's frame is not scaled: ToFit subtracts it before dividing, and OuterSize adds it back
 * whole.
 */
#include "ui/window_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pimask::ui {

namespace {

constexpr int kFrameWidth = kOuterWidth - kClientWidth;
constexpr int kFrameHeight = kOuterHeight - kClientHeight;

int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

WindowScale::WindowScale(double factor) : factor_(factor) {}

WindowScale WindowScale::ToFit(const QRect& available) {
    // No area known (a platform without screens): nothing to fit into.
    if (available.isEmpty() ||
        (available.width() >= kOuterWidth && available.height() >= kOuterHeight)) {
        return {};
    }
    const double across = static_cast<double>(available.width() - kFrameWidth) / kClientWidth;
    const double down = static_cast<double>(available.height() - kFrameHeight) / kClientHeight;
    // The smaller ratio makes both directions fit. An area narrower or lower than the frame alone
    // would give a negative factor, which is raised to 0.
    return WindowScale(std::max(0.0, std::min(across, down)));
}

const QScreen* ScreenForWindow() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr && !primary->geometry().isEmpty()) {
        return primary;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(), [](const QScreen* screen) {
        return !screen->geometry().isEmpty();
    });
    return found == screens.end() ? nullptr : *found;
}

WindowScale WindowScale::ForWindowScreen() {
    const QScreen* screen = ScreenForWindow();
    return screen == nullptr ? WindowScale() : ToFit(screen->availableGeometry());
}

int WindowScale::Length(int pixels) const {
    return isIdentity() ? pixels : Rounded(pixels * factor_);
}

int WindowScale::Edge(int pixels) const {
    return std::max(1, Length(pixels));
}

QRect WindowScale::Rect(int x, int y, int width, int height) const {
    // At factor 0.5, x 3 and width 3 give edges 2 and 3, so a neighbour starting at 6 begins
    // exactly at 3. Scaling the width by itself would give 2 and overlap it.
    const int left = Length(x);
    const int top = Length(y);
    return {left, top, Length(x + width) - left, Length(y + height) - top};
}

QSize WindowScale::Size(QSize size) const {
    return {Length(size.width()), Length(size.height())};
}

QFont WindowScale::Font(const QFont& font) const {
    if (isIdentity()) {
        return font;
    }
    QFont scaled = font;
    // Qt reports a pixel size of -1 for a font set in points.
    if (font.pixelSize() > 0) {
        scaled.setPixelSize(Edge(font.pixelSize()));
    } else {
        scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * factor_));
    }
    return scaled;
}

QSize WindowScale::ClientSize() const {
    return Size(QSize(kClientWidth, kClientHeight));
}

QSize WindowScale::OuterSize() const {
    return ClientSize() + QSize(kFrameWidth, kFrameHeight);
}

QPoint WindowScale::FramePlace(const QRect& screen, const QRect& available) const {
    return CentredFramePlace(OuterSize(), screen, available);
}

QPoint CentredFramePlace(QSize outer, const QRect& screen, const QRect& available) {
    QPoint place(screen.x() + (screen.width() - outer.width()) / 2,
                 screen.y() + (screen.height() - outer.height()) / 2);
    if (!available.isEmpty()) {
        // The top-left corner wins where the frame is larger than the area.
        place.setX(
            std::max(available.left(), std::min(place.x(), available.right() + 1 - outer.width())));
        place.setY(std::max(available.top(),
                            std::min(place.y(), available.bottom() + 1 - outer.height())));
    }
    return place;
}

}  // namespace pimask::ui
