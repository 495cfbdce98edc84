// Texts of the core (UTF-8) handed to Qt.
#pragma once

#include <QString>

#include <string_view>

namespace pimask::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace pimask::ui
