// A single-line edit box with one of the window's two border depths, its own
// text and background colours, and no limit on the length of its text.
#pragma once

#include <QLineEdit>

namespace pimask::ui {

class EditBox : public QLineEdit {
    Q_OBJECT

  public:
    enum class Border { Sunken, Thin };  // 2-pixel or 1-pixel sunken edge

    EditBox(Border border, QWidget* parent);

    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setColour(QPalette::ColorRole role, const QColor& colour);

    Border border_;
};

}  // namespace pimask::ui
