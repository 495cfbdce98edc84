/*
 * A message handler that ends the process on Qt's thread warning and passes everything else down
 * the chain. main() installs it before the StartFailureReport, whose destructor therefore puts
 * this one back.
 */
#include "app/thread_failure.h"

#include "app/start_failure.h"

namespace pimask::app {

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): Qt's handler has no context
QtMessageHandler previousHandler = nullptr;

void EndOnThreadFailureMessage(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
    if (IsThreadFailure(text)) {
        ExitWithStartFailure(ThreadFailureLine());
    }
    previousHandler(type, context, text);
}

}  // namespace

void EndOnThreadFailure() {
    // Call once: a second call would store the handler as its own predecessor, and it would call
    // itself without end.
    previousHandler = qInstallMessageHandler(EndOnThreadFailureMessage);
}

bool IsThreadFailure(const QString& message) {
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

QString ThreadFailureLine() {
    return QStringLiteral(
        "pimask: cannot go on: a thread could not be started (out of memory, or too many "
        "processes)");
}

}  // namespace pimask::app
