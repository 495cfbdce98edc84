// Colours as the tables and the core hold them, 0xRRGGBB, made into Qt's.
#pragma once

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cstdint>

namespace pimask::widgets {

inline QColor ToQColor(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Whether palette already gives role this colour in every state (active,
// inactive, disabled), as QPalette::setColor(role, colour) would.
inline bool HasColour(const QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                                QPalette::Disabled};
    return std::ranges::all_of(
        kGroups, [&](QPalette::ColorGroup group) { return palette.color(group, role) == colour; });
}

}  // namespace pimask::widgets
