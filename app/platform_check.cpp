/*
 * Judges, before and after Qt has started, whether the window could be seen at all, and gives back
 * a finished line or an empty text. Neither check prints or ends the process: main() does that
 * with the line.
 */
#include "app/platform_check.h"

#include <QGuiApplication>

#include <array>
#include <cmath>

#include "ui/qt_text.h"

namespace pimask::app {

using ui::PrintableText;

namespace {

struct BlindPlatform {
    const char* name;
    const char* reason;
};

// Platforms that start and report a screen, but never show a widget.
constexpr std::array kBlindPlatforms{
    BlindPlatform{"vkkhrdisplay", "it shows only Vulkan surfaces, not windows like this one"},
};

QString PluginLine(const QString& plugin, const QString& reason) {
    // One arg() call fills both places at once, so a %2 within the plugin's name stays as it is.
    return QStringLiteral("pimask: cannot start the Qt platform plugin '%1': %2")
        .arg(PrintableText(plugin), reason);
}

}  // namespace

QString ScaleFactorFault(const QString& value) {
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    if (!isNumber || (std::isfinite(factor) && factor > 0)) {
        return {};
    }
    return QStringLiteral("pimask: cannot start: QT_SCALE_FACTOR is '%1', not a positive number")
        .arg(PrintableText(value));
}

QString PlatformFault() {
    const QString platform = QGuiApplication::platformName();
    if (QGuiApplication::screens().isEmpty()) {
        return PluginLine(platform, QStringLiteral("it found no screen"));
    }
    for (const BlindPlatform& blind : kBlindPlatforms) {
        if (platform == QLatin1String(blind.name)) {
            return PluginLine(platform, QLatin1String(blind.reason));
        }
    }
    return {};
}

}  // namespace pimask::app
