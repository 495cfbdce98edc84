/*
 * Shows one JPEG resource unscaled in the label's top left corner, and can keep left presses to
 * itself.
 */
#include "ui/picture_box.h"

#include <QMouseEvent>

#include "ui/picture_file.h"

namespace pimask::ui {

PictureBox::PictureBox(const QString& resource, bool takesLeftPress, QWidget* parent)
    : QLabel(parent), takesLeftPress_(takesLeftPress) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setPixmap(ReadPicture(resource, "JPEG"));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (takesLeftPress_ && event->button() == Qt::LeftButton) {
        // An accepted press does not travel on to the parent widget.
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace pimask::ui
