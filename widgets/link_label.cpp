#include "widgets/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace pimask::widgets {

LinkLabel::LinkLabel(const QString& caption, const QString& target, const QColor& normalColour,
                     QWidget* parent)
    : QLabel(caption, parent),
      url_(QUrl::fromUserInput(target)),
      normalColour_(normalColour),
      opener_(&QDesktopServices::openUrl) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    showColour();
}

QColor LinkLabel::textColour() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    pointerOver_ = true;
    showColour();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    pointerOver_ = false;
    showColour();
    QLabel::leaveEvent(event);
}

// The press opens the address, not the release.
void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (opener_(url_)) {
        visited_ = true;
        showColour();
    }
}

void LinkLabel::showColour() {
    const QColor colour = pointerOver_ ? kHoverColour : visited_ ? kVisitedColour : normalColour_;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

}  // namespace pimask::widgets
