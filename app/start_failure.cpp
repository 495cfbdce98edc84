#include "app/start_failure.h"

#include <QMessageLogger>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/fatal_error.h"

namespace pimask::app {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct Held {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> messages;
};

Held& HeldBack() {
    static Held held;
    return held;
}

QStringList Texts(const std::vector<HeldMessage>& messages) {
    QStringList texts;
    for (const HeldMessage& message : messages) {
        texts << message.text;
    }
    return texts;
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Held& held = HeldBack();
    held.messages.push_back({type, context.category != nullptr ? context.category : "", text});
    if (type != QtFatalMsg) {
        return;
    }
    const QString line =
        StartFailureLine(Texts(held.messages), qEnvironmentVariable("QT_QPA_PLATFORM"),
                         qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Qt would abort() once this returns.
    std::_Exit(kFatalExitStatus);
}

// The name in Qt's 'the Qt platform plugin "NAME"', if a message has one.
QString PluginName(const QStringList& messages) {
    static const QRegularExpression named(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    for (const QString& message : messages) {
        if (const QRegularExpressionMatch match = named.match(message); match.hasMatch()) {
            return match.captured(1);
        }
    }
    return {};
}

bool AnyContains(const QStringList& messages, const char* text) {
    return std::any_of(messages.begin(), messages.end(), [text](const QString& message) {
        return message.contains(QLatin1String(text));
    });
}

}  // namespace

QString StartFailureLine(const QStringList& messages, const QString& platformVariable,
                         const QString& display, const QString& waylandDisplay) {
    QString plugin = PluginName(messages);
    if (plugin.isEmpty()) {
        plugin = platformVariable.section(u':', 0, 0);
    }
    const QString intro = QStringLiteral("pimask: ");
    if (AnyContains(messages, "Could not find the Qt platform plugin")) {
        return intro + QStringLiteral("cannot start: the Qt platform plugin '%1' is not installed")
                           .arg(plugin);
    }
    if (AnyContains(messages, "could not connect to display")) {
        return display.isEmpty()
                   ? intro + QStringLiteral("cannot open a display: DISPLAY is not set")
                   : intro + QStringLiteral("cannot open the display '%1'").arg(display);
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return intro +
               QStringLiteral("cannot connect to the Wayland display '%1'")
                   .arg(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
    }
    return intro + QStringLiteral("cannot start the Qt platform plugin '%1'").arg(plugin);
}

StartFailureReport::StartFailureReport() {
    HeldBack().previous = qInstallMessageHandler(HoldBack);
}

StartFailureReport::~StartFailureReport() {
    Held& held = HeldBack();
    qInstallMessageHandler(held.previous);
    for (const HeldMessage& message : held.messages) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.category.c_str());
        switch (message.type) {
            case QtDebugMsg:
                logger.debug("%s", qUtf8Printable(message.text));
                break;
            case QtInfoMsg:
                logger.info("%s", qUtf8Printable(message.text));
                break;
            default:
                logger.warning("%s", qUtf8Printable(message.text));
                break;
        }
    }
    held.messages.clear();
}

}  // namespace pimask::app
