#include "ui/edit_box.h"

#include <qdrawutil.h>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <limits>

#include "ui/colour.h"
#include "ui/pasted_text.h"

namespace pimask::ui {

namespace {

int BorderWidth(EditBox::Border border) {
    return border == EditBox::Border::Sunken ? 2 : 1;
}

// An entry of the line edit's standard menu, found by its caption (with the
// line edit's own translation) or, where Qt names its entries, its name.
QAction* MenuEntry(const QMenu& menu, const char* name, const char* caption) {
    const QString translated = QLineEdit::tr(caption);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String(name) ||
            action->text().section(u'\t', 0, 0) == translated) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

EditBox::EditBox(Border border, QWidget* parent) : QLineEdit(parent), border_(border) {
    // The style's own frame has one depth for all boxes; this box draws its own.
    setFrame(false);
    const int width = BorderWidth(border);
    setTextMargins(width, 0, width, 0);
    setMaxLength(std::numeric_limits<int>::max());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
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
    if (border_ == Border::Sunken) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    } else {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    }
}

void EditBox::pasteLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString line = PastedLine(QGuiApplication::clipboard()->text(mode));
    // As the line edit's own paste: an empty text still replaces a selection.
    if (!line.isEmpty() || hasSelectedText()) {
        insert(line);
    }
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The middle button pastes X11's selection.
void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        pasteLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The line edit's own menu, with its paste entry going through pasteLine.
void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = MenuEntry(*menu, "edit-paste", "&Paste")) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteLine(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditBox::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText() ||
        PastedLine(dropped->text()).size() == dropped->text().size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData line;
    line.setText(PastedLine(dropped->text()));
    QDropEvent cut(event->position(), event->possibleActions(), &line, event->buttons(),
                   event->modifiers(), event->type());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

}  // namespace pimask::ui
