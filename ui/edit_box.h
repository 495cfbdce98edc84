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

    // The border's width in pixels: 2 (sunken) or 1 (thin) unless set, as
    // in a window shown smaller. A sunken border thinner than 2 is drawn thin.
    int edgeWidth() const { return edgeWidth_; }
    void setEdgeWidth(int width);
    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setColour(QPalette::ColorRole role, const QColor& colour);

    Border border_;
    int edgeWidth_;
};

}  // namespace pimask::ui
