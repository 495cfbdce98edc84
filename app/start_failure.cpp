/*
 * Collects what Qt says while it starts, and either replaces it with one line or lets it through
 * late. The report's constructor puts HoldBack() in place of the current message handler, and each
 * message then lands in one process-wide store. A fatal message or a failed thread makes
 * HoldBack() choose the line from the whole store and end the process there. Otherwise the
 * destructor puts the earlier handler back and replays the store in order. As the store is shared,
 * only one report may live at a time.
 */
#include "app/start_failure.h"

#include <QMessageLogger>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/thread_failure.h"
#include "ui/qt_text.h"

namespace pimask::app {

using ui::PrintableText;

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

// A message handler is a plain function with no object of its own, so it and the report meet in
// this static.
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
    // Messages without a category are the "default" one, which Qt does not name.
    held.messages.push_back(
        {type, context.category != nullptr ? context.category : "default", text});
    // The message is stored first, so that a fatal one counts among the texts the line is chosen
    // from. Thread failures are tested here too, because the handler that was in place before sees
    // nothing while messages are held.
    if (type != QtFatalMsg && !IsThreadFailure(text)) {
        return;
    }
    // Qt would abort() once this returns.
    ExitWithStartFailure(
        StartFailureLine(Texts(held.messages), qEnvironmentVariable("QT_QPA_PLATFORM"),
                         qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")));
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
    // As the user wrote it, where they did: Qt's messages name it in lower case.
    QString plugin = platformVariable.section(u':', 0, 0);
    // Only the part before the first colon is the plugin: "vnc:size=800x600" leaves "vnc". With
    // the variable unset, the name comes from Qt's messages.
    if (plugin.isEmpty()) {
        plugin = PluginName(messages);
    }
    plugin = PrintableText(plugin);
    const QString intro = QStringLiteral("pimask: ");
    // Under a limit on its memory the loader or a thread fails first, and Qt
    // names only the plugin it could not start.
    if (std::any_of(messages.begin(), messages.end(), IsThreadFailure)) {
        return ThreadFailureLine();
    }
    if (AnyContains(messages, "Cannot allocate memory")) {
        return intro + QStringLiteral("cannot start: out of memory");
    }
    if (AnyContains(messages, "Could not find the Qt platform plugin")) {
        return intro + QStringLiteral("cannot start: the Qt platform plugin '%1' is not installed")
                           .arg(plugin);
    }
    if (AnyContains(messages, "could not connect to display")) {
        return display.isEmpty()
                   ? intro + QStringLiteral("cannot open a display: DISPLAY is not set")
                   : intro +
                         QStringLiteral("cannot open the display '%1'").arg(PrintableText(display));
    }
    // Decided by the plugin's name and not by a message, so it has to come after the tests for a
    // known cause. Wayland clients try wayland-0 when WAYLAND_DISPLAY is unset.
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return intro + QStringLiteral("cannot connect to the Wayland display '%1'")
                           .arg(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                         : PrintableText(waylandDisplay));
    }
    return intro + QStringLiteral("cannot start the Qt platform plugin '%1'").arg(plugin);
}

// _Exit() runs no destructors or exit handlers and need not flush streams, hence the fflush()
// before it.
void ExitWithStartFailure(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kFatalExitStatus);
}

StartFailureReport::StartFailureReport() {
    HeldBack().previous = qInstallMessageHandler(HoldBack);
}

StartFailureReport::~StartFailureReport() {
    Held& held = HeldBack();
    // This comes before the replay: with HoldBack() still in place, each replayed message would be
    // added to the list being walked.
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
            case QtCriticalMsg:
                logger.critical("%s", qUtf8Printable(message.text));
                break;
            // Warnings; a fatal message never gets here, as HoldBack() ends the process on it.
            default:
                logger.warning("%s", qUtf8Printable(message.text));
                break;
        }
    }
    held.messages.clear();
}

}  // namespace pimask::app
