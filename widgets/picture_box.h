// A picture at its natural size from the top-left corner, neither scaled nor
// centred, cut off at the box's edges.
#pragma once

#include <QLabel>

namespace pimask::widgets {

class PictureBox : public QLabel {
    Q_OBJECT

  public:
    // takesLeftPress: a left press stops here and does nothing, instead of
    // passing on to the window.
    PictureBox(const QPixmap& picture, bool takesLeftPress, QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool takesLeftPress_;
};

}  // namespace pimask::widgets
