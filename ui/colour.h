// The tables write colours as 0x00BBGGRR; Qt wants red, green, blue.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace pimask::ui {

inline QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

// Whether palette already gives role this colour in every state (active,
// inactive, disabled), as QPalette::setColor(role, colour) would.
inline bool HasColour(const QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (palette.color(group, role) != colour) {
            return false;
        }
    }
    return true;
}

}  // namespace pimask::ui
