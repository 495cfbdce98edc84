#include "widgets/edit_box.h"

#include <qdrawutil.h>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <limits>

#include "widgets/colour.h"
#include "widgets/long_text_editing.h"
#include "widgets/pasted_text.h"

namespace pimask::widgets {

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
    // After the change is complete, not from inside the line edit's own
    // handling of it.
    connect(this, &QLineEdit::textChanged, this, &EditBox::UpdateSlicing, Qt::QueuedConnection);
}

EditBox::~EditBox() = default;

void EditBox::PrepareForLength(qsizetype length) {
    if (longText_ == nullptr && length > LongTextEditing::kLongLength) {
        longText_ = std::make_unique<LongTextEditing>(*this);
    }
}

void EditBox::UpdateSlicing() {
    const qsizetype length = text().size();
    PrepareForLength(length);
    if (longText_ != nullptr && length <= LongTextEditing::kOrdinaryLength) {
        longText_->Leave();
        longText_.reset();
        update();
    }
}

void EditBox::showText(const QString& text) {
    PrepareForLength(text.size());
    setText(text);
    UpdateSlicing();
}

int EditBox::selectionAnchor() const {
    const int cursor = cursorPosition();
    if (!hasSelectedText()) {
        return cursor;
    }
    return cursor == selectionStart() ? selectionEnd() : selectionStart();
}

void EditBox::setAnchoredCursor(int anchor, int cursor) {
    if (anchor == cursor) {
        setCursorPosition(cursor);
    } else {
        setSelection(anchor, cursor - anchor);
    }
}

void EditBox::replaceRange(qsizetype start, qsizetype end, const QString& text) {
    QString whole = this->text();
    lastEdit_ = OnePieceEdit{whole, {}, cursorPosition(), selectionAnchor()};
    whole.replace(start, end - start, text);
    PrepareForLength(whole.size());
    setText(whole);
    setCursorPosition(static_cast<int>(start + text.size()));
    lastEdit_->after = this->text();
    lastEdit_->cursorAfter = cursorPosition();
    emit textEdited(this->text());
}

bool EditBox::CanUndoOnePiece(bool redo) const {
    if (!lastEdit_ || lastEdit_->undone != redo || (redo ? isRedoAvailable() : isUndoAvailable())) {
        return false;
    }
    return text() == (redo ? lastEdit_->before : lastEdit_->after);
}

bool EditBox::UndoOnePiece(bool redo) {
    if (!lastEdit_ || !CanUndoOnePiece(redo)) {
        return false;
    }
    OnePieceEdit edit = *lastEdit_;
    showText(redo ? edit.after : edit.before);
    if (redo) {
        setCursorPosition(edit.cursorAfter);
    } else {
        setAnchoredCursor(edit.anchor, edit.cursor);
    }
    edit.undone = !redo;
    lastEdit_ = std::move(edit);
    emit textEdited(text());
    return true;
}

void EditBox::InsertLine(const QString& line) {
    // As the line edit's own paste: an empty text still replaces a selection.
    if (line.isEmpty() && !hasSelectedText()) {
        return;
    }
    PrepareForLength(text().size() - selectionLength() + line.size());
    if (longText_ != nullptr) {
        longText_->ReplaceSelection(line);
    } else {
        insert(line);
    }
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
        if (longText_ != nullptr) {
            longText_->Paint(painter);
        }
    }
    if (longText_ == nullptr) {
        QLineEdit::paintEvent(event);
    }
    QPainter painter(this);
    if (border_ == Border::Sunken && edgeWidth_ >= 2) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    } else {
        qDrawShadePanel(&painter, rect(), palette(), true, edgeWidth_);
    }
}

void EditBox::pasteLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    InsertLine(PastedLine(QGuiApplication::clipboard()->text(mode)));
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteLine();
        event->accept();
        return;
    }
    if ((event->matches(QKeySequence::Undo) && UndoOnePiece(false)) ||
        (event->matches(QKeySequence::Redo) && UndoOnePiece(true))) {
        event->accept();
        return;
    }
    if (longText_ != nullptr && longText_->KeyPress(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (longText_ != nullptr) {
        longText_->OfferSelection();
    }
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
    PrepareForLength(text().size() - selectionLength() + event->commitString().size());
    QLineEdit::inputMethodEvent(event);
}

QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (longText_ != nullptr) {
        if (QVariant answer = longText_->InputMethodQuery(query); answer.isValid()) {
            return answer;
        }
    }
    return QLineEdit::inputMethodQuery(query);
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    if (longText_ != nullptr && longText_->MousePress(*event)) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
    if (longText_ != nullptr && longText_->MouseMove(*event)) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void EditBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (longText_ != nullptr && longText_->MouseDoubleClick(*event)) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void EditBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (longText_ != nullptr) {
        longText_->FocusChanged(true);
    }
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (longText_ != nullptr) {
        longText_->FocusChanged(false);
    }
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
    if (longText_ != nullptr && longText_->MouseRelease(*event)) {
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
    for (const bool redo : {false, true}) {
        if (!CanUndoOnePiece(redo)) {
            continue;
        }
        if (QAction* entry = redo ? MenuEntry(*menu, "edit-redo", "&Redo")
                                  : MenuEntry(*menu, "edit-undo", "&Undo")) {
            disconnect(entry, &QAction::triggered, nullptr, nullptr);
            entry->setEnabled(true);
            connect(entry, &QAction::triggered, this, [this, redo] { UndoOnePiece(redo); });
        }
    }
    // The line edit offers no copy of a text it does not echo.
    if (longText_ != nullptr) {
        if (QAction* copy = MenuEntry(*menu, "edit-copy", "&Copy")) {
            disconnect(copy, &QAction::triggered, nullptr, nullptr);
            copy->setEnabled(hasSelectedText());
            connect(copy, &QAction::triggered, this,
                    [this] { longText_->Copy(QClipboard::Clipboard); });
        }
        if (QAction* cut = MenuEntry(*menu, "edit-cut", "Cu&t")) {
            disconnect(cut, &QAction::triggered, nullptr, nullptr);
            cut->setEnabled(hasSelectedText() && !isReadOnly());
            connect(cut, &QAction::triggered, this, [this] {
                longText_->Copy(QClipboard::Clipboard);
                longText_->ReplaceSelection({});
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditBox::dragMoveEvent(QDragMoveEvent* event) {
    if (longText_ != nullptr) {
        if (event->mimeData() != nullptr && event->mimeData()->hasText() && !isReadOnly()) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void EditBox::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped != nullptr && dropped->hasText() && !isReadOnly() &&
        (longText_ != nullptr ||
         text().size() + dropped->text().size() > LongTextEditing::kLongLength)) {
        PrepareForLength(text().size() + dropped->text().size());
        setCursorPosition(static_cast<int>(longText_->PositionAt(event->position().toPoint())));
        InsertLine(PastedLine(dropped->text()));
        event->acceptProposedAction();
        return;
    }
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

}  // namespace pimask::widgets
