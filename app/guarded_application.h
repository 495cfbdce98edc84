// The QApplication of the program. Running out of memory in any event
// handler is reported here and ends the event loop with the fatal status.
#pragma once

#include <QApplication>

#include "app/fatal_error.h"

namespace pimask::app {

class GuardedApplication : public QApplication {
    Q_OBJECT

  public:
    GuardedApplication(int& argc, char** argv, FatalErrorReporter reporter = ShowFatalError);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message, once: later failures while it is shown add nothing.
    void ReportFatalError(const QString& message);
    bool HasFailed() const { return failed_; }

  private:
    FatalErrorReporter reporter_;
    bool failed_ = false;
};

}  // namespace pimask::app
