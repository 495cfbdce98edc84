// A few hundred characters of a long text, laid out on one line as a box
// shows them. Laying out only a slice keeps drawing and cursor steps of a
// box at a cost that does not grow with the length of its text.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

namespace pimask::widgets {

class TextSlice {
  public:
    // The characters [start, start + length) of text, clipped to the text
    // and widened so that no surrogate pair is cut.
    TextSlice(const QString& text, qsizetype start, qsizetype length, const QFont& font);
    ~TextSlice() = default;
    TextSlice(const TextSlice&) = delete;
    TextSlice& operator=(const TextSlice&) = delete;
    TextSlice(TextSlice&&) = delete;
    TextSlice& operator=(TextSlice&&) = delete;

    // A slice that reaches `context` characters either side of position.
    static qsizetype StartAround(qsizetype position, qsizetype context) {
        return position > context ? position - context : 0;
    }

    qsizetype Start() const { return start_; }
    qsizetype End() const { return end_; }
    qreal Width() const { return layout_.lineAt(0).naturalTextWidth(); }
    qreal Ascent() const { return layout_.lineAt(0).ascent(); }

    // Positions are those of the whole text. x is measured from the slice's
    // first character.
    qreal XOf(qsizetype position) const;
    qsizetype PositionAt(qreal x) const;
    // The next or previous cursor stop (a character or a word), as the line
    // edit steps; the slice's end when the stop lies beyond it.
    qsizetype Next(qsizetype position, QTextLayout::CursorMode mode) const;
    qsizetype Previous(qsizetype position, QTextLayout::CursorMode mode) const;

    // Draws the slice with its first character at x, the selection
    // [selectionStart, selectionEnd) highlighted.
    void Draw(QPainter& painter, QPointF topLeft, qsizetype selectionStart, qsizetype selectionEnd,
              const QPalette& palette) const;
    void DrawCursor(QPainter& painter, QPointF topLeft, qsizetype position, int width) const;

  private:
    int Local(qsizetype position) const;

    qsizetype start_;
    qsizetype end_;
    QTextLayout layout_;
};

}  // namespace pimask::widgets
