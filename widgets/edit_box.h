// A single-line edit box with one of the window's two border depths, its own
// text and background colours, and no limit on the length of its text.
// Whatever way a text is pasted or dropped in, the box takes it up to its
// first line break. A long text is drawn and edited a slice at a time
// (LongTextEditing), so that it costs about as much as a short one.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace pimask::widgets {

class LongTextEditing;

class EditBox : public QLineEdit {
    Q_OBJECT

  public:
    enum class Border { Sunken, Thin };  // 2-pixel or 1-pixel sunken edge

    EditBox(Border border, QWidget* parent);
    ~EditBox() override;
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;
    EditBox(EditBox&&) = delete;
    EditBox& operator=(EditBox&&) = delete;

    // The border's width in pixels: 2 (sunken) or 1 (thin) unless set, as
    // in a window shown smaller. A sunken border thinner than 2 is drawn thin.
    int edgeWidth() const { return edgeWidth_; }
    void setEdgeWidth(int width);
    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

    // Sets the whole text, as setText does; a long text never passes
    // through the line edit's own layout.
    void showText(const QString& text);

    // Pastes the clipboard's text (X11's selection for mode Selection) up
    // to its first line break, as the box's paste shortcut does.
    void pasteLine(QClipboard::Mode mode = QClipboard::Clipboard);

    // Replaces [start, end) by text as one edit of the user's (textEdited),
    // leaving the cursor after it, in one piece: the line edit's own insert
    // records every character for its undo. Undo and redo take back and
    // bring back the last such edit, while the text is still what it left.
    void replaceRange(qsizetype start, qsizetype end, const QString& text);

    // The selection's fixed end, where the cursor is not; the cursor itself
    // without a selection. (The line edit tells only which end comes first.)
    int selectionAnchor() const;
    // The cursor at `cursor`, with the text from `anchor` to it selected
    // (nothing selected when they are the same).
    void setAnchoredCursor(int anchor, int cursor);

    // Whether the text is long enough to be edited a slice at a time.
    bool editsInSlices() const { return longText_ != nullptr; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void setColour(QPalette::ColorRole role, const QColor& colour);
    // Before a change that leaves `length` characters in the box.
    void PrepareForLength(qsizetype length);
    void UpdateSlicing();
    void InsertLine(const QString& line);
    // Takes back (or, with redo, brings back) the last replaceRange, when
    // the text is what that left and the line edit has no step of its own.
    bool UndoOnePiece(bool redo);
    bool CanUndoOnePiece(bool redo) const;

    // The text before and after the last replaceRange, where the cursor
    // and the selection's other end were before it, and the cursor after.
    struct OnePieceEdit {
        QString before;
        QString after;
        int cursor = 0;
        int anchor = 0;
        int cursorAfter = 0;
        bool undone = false;
    };

    Border border_;
    int edgeWidth_;
    std::unique_ptr<LongTextEditing> longText_;
    std::optional<OnePieceEdit> lastEdit_;
};

}  // namespace pimask::widgets
