#include "app/guarded_application.h"

#include <new>

#include "app/allocation.h"

namespace pimask::app {

GuardedApplication::GuardedApplication(int& argc, char** argv, FatalErrorReporter reporter)
    : QApplication(argc, argv), reporter_(std::move(reporter)) {}

// Qt cannot carry an exception through its event loop, so it stops here.
bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ReportFatalError(OutOfMemoryMessage(LastFailedAllocationSize()));
        exit(kFatalExitStatus);
        return true;
    }
}

void GuardedApplication::ReportFatalError(const QString& message) {
    if (failed_) {
        return;
    }
    failed_ = true;
    reporter_(message);
}

}  // namespace pimask::app
