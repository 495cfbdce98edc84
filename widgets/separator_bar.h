// A strip with a black line centred on its top edge, 3 pixels wide at the
// window's own size; the rest of the strip shows the window's background.
#pragma once

#include <QWidget>

namespace pimask::widgets {

class SeparatorBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPenWidth = 3;  // at the window's own size

    explicit SeparatorBar(QWidget* parent, int penWidth = kPenWidth);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int penWidth_;
};

}  // namespace pimask::widgets
