#include "widgets/picture_box.h"

#include <QMouseEvent>

namespace pimask::widgets {

PictureBox::PictureBox(const QPixmap& picture, bool takesLeftPress, QWidget* parent)
    : QLabel(parent), takesLeftPress_(takesLeftPress) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setPixmap(picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (takesLeftPress_ && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace pimask::widgets
