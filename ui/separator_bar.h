// A strip with a 3-pixel black line centred on its top edge; the rest of the
// strip shows the window's background.
#pragma once

#include <QWidget>

namespace pimask::ui {

class SeparatorBar : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pimask::ui
