// The tables write colours as 0x00BBGGRR; Qt wants red, green, blue.
#pragma once

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cstdint>

namespace pimask::ui {

inline QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

// Whether palette already gives role this colour in every state (active,
// inactive, disabled), as QPalette::setColor(role, colour) would.
inline bool HasColour(const QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                                QPalette::Disabled};
    return std::ranges::all_of(
        kGroups, [&](QPalette::ColorGroup group) { return palette.color(group, role) == colour; });
}

}  // namespace pimask::ui
