#include "widgets/long_text_editing.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>

#include <algorithm>

#include "widgets/edit_box.h"

namespace pimask::widgets {

namespace {

// Whether Left and Right with a selection end it at its near side, or step
// from the cursor: desktops differ, and Qt tells only through a line edit.
bool ArrowsJumpToSelectionSide() {
    static const bool jump = [] {
        QLineEdit probe(QStringLiteral("abc"));
        probe.setSelection(0, 2);  // cursor after "ab"
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(&probe, &left);
        return probe.cursorPosition() == 0;
    }();
    return jump;
}

struct Step {
    QKeySequence::StandardKey key;
    QTextLayout::CursorMode mode;
    bool forwards;
    bool select;
};

// clang-format off
constexpr Step kSteps[] = {
    {QKeySequence::MoveToNextChar,     QTextLayout::SkipCharacters, true,  false},
    {QKeySequence::MoveToPreviousChar, QTextLayout::SkipCharacters, false, false},
    {QKeySequence::SelectNextChar,     QTextLayout::SkipCharacters, true,  true},
    {QKeySequence::SelectPreviousChar, QTextLayout::SkipCharacters, false, true},
    {QKeySequence::MoveToNextWord,     QTextLayout::SkipWords,      true,  false},
    {QKeySequence::MoveToPreviousWord, QTextLayout::SkipWords,      false, false},
    {QKeySequence::SelectNextWord,     QTextLayout::SkipWords,      true,  true},
    {QKeySequence::SelectPreviousWord, QTextLayout::SkipWords,      false, true},
};
// clang-format on

bool IsDeleteOfWord(const QKeyEvent& event, bool& forwards) {
    if (event.matches(QKeySequence::DeleteEndOfWord)) {
        forwards = true;
        return true;
    }
    forwards = false;
    return event.matches(QKeySequence::DeleteStartOfWord) ||
           (event.key() == Qt::Key_Backspace && (event.modifiers() & Qt::ControlModifier) != 0);
}

}  // namespace

LongTextEditing::LongTextEditing(EditBox& box) : box_(&box), hints_(box.inputMethodHints()) {
    box.setEchoMode(QLineEdit::NoEcho);
    box.setInputMethodHints(hints_);  // NoEcho would mark the text as a secret
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    blink_.setInterval(std::max(flashTime / 2, 1));
    connect(&blink_, &QTimer::timeout, this, [this] {
        cursorShown_ = !cursorShown_;
        box_->update();
    });
    connect(box_, &QLineEdit::cursorPositionChanged, this, &LongTextEditing::CursorMoved);
    connect(box_, &QLineEdit::selectionChanged, this, [this] { box_->update(); });
    FocusChanged(box.hasFocus());
    ScrollToCursor();
}

void LongTextEditing::Leave() {
    const int cursor = box_->cursorPosition();
    const int anchor = box_->selectionAnchor();
    box_->setEchoMode(QLineEdit::Normal);
    box_->setInputMethodHints(hints_);
    // Setting the text drops the line edit's undo history, which would
    // bring a long text back into a layout of its own.
    const QString text = box_->text();
    box_->setText(text);
    box_->setAnchoredCursor(anchor, cursor);
}

QRect LongTextEditing::TextArea() const {
    // As the line edit: its text margins, then 2 pixels either side.
    const QMargins margins = box_->textMargins();
    return box_->rect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
}

QPointF LongTextEditing::TopLeft(const TextSlice& shown) const {
    const QRect area = TextArea();
    const QFontMetrics metrics(box_->font());
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
    return {static_cast<qreal>(area.left()),
            static_cast<qreal>(top - (qRound(shown.Ascent()) - metrics.ascent()))};
}

qsizetype LongTextEditing::Anchor() const {
    return box_->selectionAnchor();
}

void LongTextEditing::MoveTo(qsizetype position, bool select) {
    if (select) {
        const qsizetype anchor = Anchor();
        box_->setSelection(static_cast<int>(anchor), static_cast<int>(position - anchor));
    } else {
        box_->setCursorPosition(static_cast<int>(position));
    }
}

void LongTextEditing::Copy(QClipboard::Mode mode) const {
    if (box_->hasSelectedText()) {
        QGuiApplication::clipboard()->setText(box_->selectedText(), mode);
    }
}

void LongTextEditing::OfferSelection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) {
        Copy(QClipboard::Selection);
    }
}

void LongTextEditing::Replace(qsizetype start, qsizetype end, const QString& text) {
    box_->replaceRange(start, end, text);
}

void LongTextEditing::ReplaceSelection(const QString& text) {
    if (box_->hasSelectedText()) {
        Replace(box_->selectionStart(), box_->selectionEnd(), text);
    } else {
        Replace(box_->cursorPosition(), box_->cursorPosition(), text);
    }
}

bool LongTextEditing::KeyPress(QKeyEvent& event) {
    if (StepKey(event)) {
        OfferSelection();
        return true;
    }
    if (event.matches(QKeySequence::Copy)) {
        Copy(QClipboard::Clipboard);
        return true;
    }
    // The line edit's undo would empty the box in NoEcho; the box undoes
    // its last edit in one piece itself.
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo)) {
        return true;
    }
    return !box_->isReadOnly() && (CutKey(event) || DeleteKey(event) || TypeOverSelection(event));
}

bool LongTextEditing::StepKey(const QKeyEvent& event) {
    const Step* const step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                          [&event](const Step& s) { return event.matches(s.key); });
    if (step == std::end(kSteps)) {
        return false;
    }
    if (!step->select && step->mode == QTextLayout::SkipCharacters && box_->hasSelectedText() &&
        ArrowsJumpToSelectionSide()) {
        MoveTo(step->forwards ? box_->selectionEnd() : box_->selectionStart(), false);
        return true;
    }
    const qsizetype cursor = box_->cursorPosition();
    const TextSlice near = NearCursor();
    MoveTo(step->forwards ? near.Next(cursor, step->mode) : near.Previous(cursor, step->mode),
           step->select);
    return true;
}

bool LongTextEditing::CutKey(const QKeyEvent& event) {
    const bool toEnd = event.matches(QKeySequence::DeleteEndOfLine);
    if (toEnd || event.matches(QKeySequence::DeleteCompleteLine)) {
        const qsizetype start = toEnd ? box_->cursorPosition() : 0;
        box_->setSelection(static_cast<int>(start), static_cast<int>(box_->text().size() - start));
    } else if (!event.matches(QKeySequence::Cut)) {
        return false;
    }
    Copy(QClipboard::Clipboard);
    ReplaceSelection({});
    return true;
}

bool LongTextEditing::DeleteKey(const QKeyEvent& event) {
    bool forwards = false;
    const bool word = IsDeleteOfWord(event, forwards);
    const bool character =
        event.matches(QKeySequence::Delete) ||
        (event.key() == Qt::Key_Backspace && event.modifiers() == Qt::NoModifier);
    if (!word && !character) {
        return false;
    }
    if (box_->hasSelectedText()) {
        ReplaceSelection({});
        return true;
    }
    const qsizetype cursor = box_->cursorPosition();
    const TextSlice near = NearCursor();
    if (word) {
        const qsizetype to = forwards ? near.Next(cursor, QTextLayout::SkipWords)
                                      : near.Previous(cursor, QTextLayout::SkipWords);
        Replace(std::min(cursor, to), std::max(cursor, to), {});
        return true;
    }
    if (!event.matches(QKeySequence::Delete)) {
        return false;  // Backspace: the line edit needs no layout for it
    }
    Replace(cursor, near.Next(cursor, QTextLayout::SkipCharacters), {});
    return true;
}

// Typing over a selection replaces it in one piece; other typing the line
// edit does without a layout.
bool LongTextEditing::TypeOverSelection(const QKeyEvent& event) {
    if (!box_->hasSelectedText() || event.text().isEmpty() || event.text().front() < u' ' ||
        (event.modifiers() & Qt::ControlModifier) != 0) {
        return false;
    }
    ReplaceSelection(event.text());
    return true;
}

TextSlice LongTextEditing::NearCursor() const {
    return {box_->text(), TextSlice::StartAround(box_->cursorPosition(), kSliceLength),
            2 * kSliceLength, box_->font()};
}

qsizetype LongTextEditing::PositionAt(QPoint point) const {
    const QString text = box_->text();
    const TextSlice shown(text, firstShown_, kSliceLength, box_->font());
    return shown.PositionAt(point.x() - TopLeft(shown).x());
}

bool LongTextEditing::MousePress(const QMouseEvent& event) {
    if (event.button() == Qt::RightButton) {
        return false;
    }
    const qsizetype position = PositionAt(event.position().toPoint());
    const bool select =
        event.button() == Qt::LeftButton && (event.modifiers() & Qt::ShiftModifier) != 0;
    dragAnchor_ = select ? Anchor() : position;
    MoveTo(position, select);
    dragging_ = event.button() == Qt::LeftButton;
    return true;
}

bool LongTextEditing::MouseMove(const QMouseEvent& event) {
    if (!dragging_ || (event.buttons() & Qt::LeftButton) == 0) {
        return true;
    }
    const qsizetype position = PositionAt(event.position().toPoint());
    box_->setSelection(static_cast<int>(dragAnchor_), static_cast<int>(position - dragAnchor_));
    return true;
}

bool LongTextEditing::MouseRelease(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        dragging_ = false;
        OfferSelection();
    }
    return event.button() != Qt::RightButton;
}

// A double click selects the word under the pointer, as the line edit does.
bool LongTextEditing::MouseDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    const QString text = box_->text();
    const qsizetype position = PositionAt(event.position().toPoint());
    const TextSlice near(text, TextSlice::StartAround(position, kSliceLength), 2 * kSliceLength,
                         box_->font());
    const qsizetype start =
        near.Previous(std::min(position + 1, text.size()), QTextLayout::SkipWords);
    qsizetype end = near.Next(start, QTextLayout::SkipWords);
    while (end > position && end > start && text[end - 1].isSpace()) {
        --end;
    }
    box_->setSelection(static_cast<int>(start), static_cast<int>(end - start));
    OfferSelection();
    dragging_ = false;
    return true;
}

void LongTextEditing::ScrollToCursor() {
    const QString text = box_->text();
    const qsizetype cursor = box_->cursorPosition();
    const int width = TextArea().width();
    firstShown_ = std::min(firstShown_, text.size());
    if (cursor < firstShown_) {
        firstShown_ = TextSlice(text, cursor, 0, box_->font()).Start();
        return;
    }
    if (cursor - firstShown_ <= kSliceLength) {
        const TextSlice shown(text, firstShown_, cursor - firstShown_, box_->font());
        if (shown.Width() <= width) {
            return;
        }
    }
    // The cursor at the right edge: the first character that still fits.
    const TextSlice before(text, cursor - kSliceLength, kSliceLength, box_->font());
    qsizetype first = before.PositionAt(before.Width() - width);
    if (before.XOf(cursor) - before.XOf(first) > width && first < cursor) {
        first = before.Next(first, QTextLayout::SkipCharacters);
    }
    firstShown_ = first;
}

void LongTextEditing::CursorMoved() {
    ScrollToCursor();
    cursorShown_ = true;
    if (blink_.isActive()) {
        blink_.start();
    }
    box_->update();
}

void LongTextEditing::FocusChanged(bool focused) {
    cursorShown_ = true;
    if (focused && QGuiApplication::styleHints()->cursorFlashTime() >= 2) {
        blink_.start();
    } else {
        blink_.stop();
    }
}

void LongTextEditing::Paint(QPainter& painter) const {
    const QString text = box_->text();
    const TextSlice shown(text, firstShown_, kSliceLength, box_->font());
    const QPointF topLeft = TopLeft(shown);
    const QPalette& palette = box_->palette();
    painter.save();
    painter.setClipRect(TextArea());
    painter.setPen(palette.color(QPalette::Text));
    painter.setFont(box_->font());
    const bool selected = box_->hasSelectedText();
    shown.Draw(painter, topLeft, selected ? box_->selectionStart() : 0,
               selected ? box_->selectionEnd() : 0, palette);
    const bool cursorWhileSelected =
        box_->style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, box_) != 0;
    if (box_->hasFocus() && cursorShown_ && (!selected || cursorWhileSelected)) {
        shown.DrawCursor(painter, topLeft, box_->cursorPosition(),
                         box_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box_));
    }
    painter.restore();
}

QVariant LongTextEditing::InputMethodQuery(Qt::InputMethodQuery query) const {
    const QString text = box_->text();
    const qsizetype cursor = box_->cursorPosition();
    const qsizetype nearStart = TextSlice::StartAround(cursor, kSliceLength);
    switch (query) {
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle: {
            const TextSlice shown(text, firstShown_, kSliceLength, box_->font());
            const qsizetype at = query == Qt::ImCursorRectangle ? cursor : Anchor();
            const QPointF topLeft = TopLeft(shown);
            const int x = qRound(topLeft.x() + shown.XOf(at) - shown.XOf(shown.Start()));
            return QRect(x, qRound(topLeft.y()), 1, QFontMetrics(box_->font()).height());
        }
        case Qt::ImSurroundingText:
            return text.mid(nearStart, 2 * kSliceLength);
        case Qt::ImCursorPosition:
            return static_cast<int>(cursor - nearStart);
        case Qt::ImAnchorPosition:
            return static_cast<int>(std::clamp(Anchor() - nearStart, qsizetype{0},
                                               std::min(2 * kSliceLength, text.size())));
        case Qt::ImTextBeforeCursor:
            return text.mid(nearStart, cursor - nearStart);
        case Qt::ImTextAfterCursor:
            return text.mid(cursor, kSliceLength);
        case Qt::ImCurrentSelection:
            return box_->selectedText().left(2 * kSliceLength);
        default:
            return {};
    }
}

}  // namespace pimask::widgets
