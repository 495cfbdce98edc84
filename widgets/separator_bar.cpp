#include "widgets/separator_bar.h"

#include <QPainter>

namespace pimask::widgets {

SeparatorBar::SeparatorBar(QWidget* parent, int penWidth) : QWidget(parent), penWidth_(penWidth) {}

void SeparatorBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Centred on y = 0, so the rows above the strip fall outside it.
    painter.fillRect(0, -(penWidth_ / 2), width(), penWidth_, Qt::black);
}

}  // namespace pimask::widgets
