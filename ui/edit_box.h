// A single-line edit box with one of the window's two border depths, its own
// text and background colours, and no limit on the length of its text.
// Whatever way a text is pasted or dropped in, the box takes it up to its
// first line break.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace pimask::ui {

class EditBox : public QLineEdit {
    Q_OBJECT

  public:
    enum class Border { Sunken, Thin };  // 2-pixel or 1-pixel sunken edge

    EditBox(Border border, QWidget* parent);

    Border border() const { return border_; }
    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

    // Pastes the clipboard's text (X11's selection for mode Selection) up
    // to its first line break, as the box's paste shortcut does.
    void pasteLine(QClipboard::Mode mode = QClipboard::Clipboard);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void setColour(QPalette::ColorRole role, const QColor& colour);

    Border border_;
};

}  // namespace pimask::ui
