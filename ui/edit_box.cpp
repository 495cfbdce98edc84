#include "ui/edit_box.h"

#include <qdrawutil.h>
#include <QPainter>

#include <limits>

#include "ui/colour.h"

namespace pimask::ui {

namespace {

int BorderWidth(EditBox::Border border) {
    return border == EditBox::Border::Sunken ? 2 : 1;
}

}  // namespace

EditBox::EditBox(Border border, QWidget* parent)
    : QLineEdit(parent), border_(border), edgeWidth_(BorderWidth(border)) {
    // The style's own frame has one depth for all boxes; this box draws its own.
    setFrame(false);
    setTextMargins(edgeWidth_, 0, edgeWidth_, 0);
    setMaxLength(std::numeric_limits<int>::max());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
}

void EditBox::setEdgeWidth(int width) {
    edgeWidth_ = width;
    setTextMargins(width, 0, width, 0);
    update();
}

void EditBox::setTextColour(const QColor& colour) {
    setColour(QPalette::Text, colour);
}

void EditBox::setBackgroundColour(const QColor& colour) {
    setColour(QPalette::Base, colour);
}

// Each new palette costs a change event and a repaint: only a new colour
// gets one.
void EditBox::setColour(QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = this->palette();
    if (HasColour(palette, role, colour)) {
        return;
    }
    palette.setColor(role, colour);
    setPalette(palette);
}

void EditBox::paintEvent(QPaintEvent* event) {
    {
        // Not every style fills a frameless line edit: fill it here.
        QPainter painter(this);
        painter.fillRect(rect(), palette().brush(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (border_ == Border::Sunken && edgeWidth_ >= 2) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    } else {
        qDrawShadePanel(&painter, rect(), palette(), true, edgeWidth_);
    }
}

}  // namespace pimask::ui
