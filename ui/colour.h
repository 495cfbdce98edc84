// The tables write colours as 0x00BBGGRR; Qt wants red, green, blue.
#pragma once

#include <QColor>

#include <cstdint>

namespace pimask::ui {

inline QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

}  // namespace pimask::ui
