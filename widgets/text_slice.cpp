#include "widgets/text_slice.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace pimask::widgets {

namespace {

qsizetype ClipStart(const QString& text, qsizetype start) {
    start = std::clamp<qsizetype>(start, 0, text.size());
    if (start > 0 && start < text.size() && text[start].isLowSurrogate()) {
        --start;
    }
    return start;
}

qsizetype ClipEnd(const QString& text, qsizetype end) {
    end = std::clamp<qsizetype>(end, 0, text.size());
    if (end > 0 && end < text.size() && text[end].isLowSurrogate()) {
        ++end;
    }
    return end;
}

// What the line edit shows in place of characters that fonts draw as boxes.
QString Shown(QString text) {
    for (QChar& character : text) {
        if ((character.unicode() < 0x20 && character != u'\t') ||
            character == QChar::LineSeparator || character == QChar::ParagraphSeparator) {
            character = u' ';
        }
    }
    return text;
}

}  // namespace

TextSlice::TextSlice(const QString& text, qsizetype start, qsizetype length, const QFont& font)
    : start_(ClipStart(text, start)),
      end_(std::max(start_, ClipEnd(text, start + length))),
      layout_(Shown(text.mid(start_, end_ - start_)), font) {
    QTextOption option = layout_.textOption();
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    layout_.createLine();
    layout_.endLayout();
}

int TextSlice::Local(qsizetype position) const {
    return static_cast<int>(std::clamp(position, start_, end_) - start_);
}

qreal TextSlice::XOf(qsizetype position) const {
    return layout_.lineAt(0).cursorToX(Local(position));
}

qsizetype TextSlice::PositionAt(qreal x) const {
    return start_ + layout_.lineAt(0).xToCursor(x);
}

qsizetype TextSlice::Next(qsizetype position, QTextLayout::CursorMode mode) const {
    return start_ + layout_.nextCursorPosition(Local(position), mode);
}

qsizetype TextSlice::Previous(qsizetype position, QTextLayout::CursorMode mode) const {
    return start_ + layout_.previousCursorPosition(Local(position), mode);
}

void TextSlice::Draw(QPainter& painter, QPointF topLeft, qsizetype selectionStart,
                     qsizetype selectionEnd, const QPalette& palette) const {
    QList<QTextLayout::FormatRange> selections;
    const int from = Local(selectionStart);
    const int to = Local(selectionEnd);
    if (to > from) {
        QTextLayout::FormatRange selection;
        selection.start = from;
        selection.length = to - from;
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections << selection;
    }
    layout_.draw(&painter, topLeft, selections);
}

void TextSlice::DrawCursor(QPainter& painter, QPointF topLeft, qsizetype position,
                           int width) const {
    layout_.drawCursor(&painter, topLeft, Local(position), width);
}

}  // namespace pimask::widgets
