// How an edit box draws and edits a text too long for the line edit's own
// layout, which shapes the whole text at every change and every repaint.
//
// The line edit still holds the text, the cursor and the selection, but in
// echo mode NoEcho, so it lays nothing out. This draws the slice of the text
// that is in view and does the steps the line edit would work out from its
// layout: cursor and word steps, Delete, mouse placing and selecting, copy
// and cut, and what the input method asks. Pastes, deletions and typing over
// a selection change the text in one piece (EditBox::replaceRange), and only
// the last of them can be undone. A word step inside a word of more than a
// thousand characters stops after a thousand.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QVariant>

#include "widgets/text_slice.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace pimask::widgets {

class EditBox;

class LongTextEditing : public QObject {
    Q_OBJECT

  public:
    // Texts longer than this are long; a long text becomes ordinary again
    // at kOrdinaryLength or less.
    static constexpr qsizetype kLongLength = 20000;
    static constexpr qsizetype kOrdinaryLength = 10000;

    // Switches the box's line edit to NoEcho.
    explicit LongTextEditing(EditBox& box);
    ~LongTextEditing() override = default;
    LongTextEditing(const LongTextEditing&) = delete;
    LongTextEditing& operator=(const LongTextEditing&) = delete;
    LongTextEditing(LongTextEditing&&) = delete;
    LongTextEditing& operator=(LongTextEditing&&) = delete;

    // Switches the line edit back to its own layout, for a text that has
    // become ordinary, and drops its undo history of the long text.
    void Leave();

    // Each returns true when it has handled the event.
    bool KeyPress(QKeyEvent& event);
    bool MousePress(const QMouseEvent& event);
    bool MouseMove(const QMouseEvent& event);
    bool MouseRelease(const QMouseEvent& event);
    bool MouseDoubleClick(const QMouseEvent& event);

    // EditBox::replaceRange.
    void Replace(qsizetype start, qsizetype end, const QString& text);
    void ReplaceSelection(const QString& text);
    qsizetype PositionAt(QPoint point) const;

    void Paint(QPainter& painter) const;
    // What the input method asks about the cursor and the text near it; an
    // invalid value for what the line edit answers itself.
    QVariant InputMethodQuery(Qt::InputMethodQuery query) const;

    void FocusChanged(bool focused);
    void Copy(QClipboard::Mode mode) const;
    // On X11 a selection is offered to middle-button pastes at once.
    void OfferSelection() const;

  private:
    // Characters laid out to draw the view, and either side of the cursor
    // to step through it: more than the widest box shows.
    static constexpr qsizetype kSliceLength = 1024;

    bool StepKey(const QKeyEvent& event);
    bool CutKey(const QKeyEvent& event);
    bool DeleteKey(const QKeyEvent& event);
    bool TypeOverSelection(const QKeyEvent& event);
    // The text around the cursor, laid out to step through it.
    TextSlice NearCursor() const;
    QRect TextArea() const;
    QPointF TopLeft(const TextSlice& shown) const;
    qsizetype Anchor() const;
    void MoveTo(qsizetype position, bool select);
    void ScrollToCursor();
    void CursorMoved();

    EditBox* box_;
    Qt::InputMethodHints hints_;
    qsizetype firstShown_ = 0;  // the character at the view's left edge
    qsizetype dragAnchor_ = 0;
    bool dragging_ = false;
    bool cursorShown_ = true;
    QTimer blink_;
};

}  // namespace pimask::widgets
