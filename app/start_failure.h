// Qt ends the process with abort() when it cannot start its window system
// (no display, a display that does not answer, no Wayland compositor), after
// a few lines that tell an end user little. While a StartFailureReport
// lives, Qt's messages are held back; a fatal one ends the process with one
// clear line on stderr and status 255 (-1), since no message box can be
// shown without a window system. So does a thread that cannot be started:
// Qt would wait for its events for ever.
#pragma once

#include <QString>
#include <QStringList>

namespace pimask::app {

// The line for a window system that could not be started. messages: what
// Qt said before giving up; platformVariable, display, waylandDisplay: the
// values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, shown escaped.
QString StartFailureLine(const QStringList& messages, const QString& platformVariable,
                         const QString& display, const QString& waylandDisplay);

// Writes the line on stderr and ends the process with status 255 (-1).
[[noreturn]] void ExitWithStartFailure(const QString& line);

class StartFailureReport {
  public:
    StartFailureReport();
    // Hands the held-back messages on to Qt's usual output, as if they had
    // never been held.
    ~StartFailureReport();
    StartFailureReport(const StartFailureReport&) = delete;
    StartFailureReport& operator=(const StartFailureReport&) = delete;
    StartFailureReport(StartFailureReport&&) = delete;
    StartFailureReport& operator=(StartFailureReport&&) = delete;
};

}  // namespace pimask::app
