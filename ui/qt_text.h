// Texts of the core (UTF-8) handed to Qt, and the user's texts escaped for
// showing.
#pragma once

#include <QString>

#include <string_view>

#include "core/printable.h"

namespace pimask::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The core's Printable of a text the user gave, for showing it.
inline QString PrintableText(std::string_view text) {
    return ToQString(Printable(text));
}
inline QString PrintableText(const QString& text) {
    return PrintableText(text.toStdString());
}

}  // namespace pimask::ui
