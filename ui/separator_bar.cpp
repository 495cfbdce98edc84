#include "ui/separator_bar.h"

#include <QPainter>

namespace pimask::ui {

void SeparatorBar::paintEvent(QPaintEvent* /*event*/) {
    constexpr int kPenWidth = 3;
    QPainter painter(this);
    // Centred on y = 0, so the row above the strip falls outside it.
    painter.fillRect(0, -(kPenWidth / 2), width(), kPenWidth, Qt::black);
}

}  // namespace pimask::ui
