#include "widgets/scaled_option_style.h"

#include <algorithm>
#include <cmath>

namespace pimask::widgets {

ScaledOptionStyle::ScaledOptionStyle(double factor) : factor_(factor) {}

int ScaledOptionStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
    const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_RadioButtonLabelSpacing:
            return std::max(1, static_cast<int>(std::lround(pixels * factor_)));
        default:
            return pixels;
    }
}

}  // namespace pimask::widgets
