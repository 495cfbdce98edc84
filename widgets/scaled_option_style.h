// The desktop's style with the round mark of option buttons, and the gap
// after it, drawn at the window's scale: the style's own marks keep their
// size when the window shrinks, and would overrun the shrunken rows.
#pragma once

#include <QProxyStyle>

namespace pimask::widgets {

class ScaledOptionStyle : public QProxyStyle {
    Q_OBJECT

  public:
    explicit ScaledOptionStyle(double factor);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    double factor_;
};

}  // namespace pimask::widgets
