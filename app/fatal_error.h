// The one kind of error the program reports: a failure it cannot go on
// after. The message box is shown before the process ends with status -1.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>

namespace pimask::app {

inline constexpr int kFatalExitStatus = -1;

// Shows a message to the user and returns once it has been dismissed.
using FatalErrorReporter = std::function<void(const QString& message)>;

QString StepFailedMessage(const QString& step);
// bytes: the size asked for; 0 when it is not known.
QString OutOfMemoryMessage(std::size_t bytes);

// An error message box with no owner window.
void ShowFatalError(const QString& message);

}  // namespace pimask::app
