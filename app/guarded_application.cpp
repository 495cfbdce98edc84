#include "app/guarded_application.h"

#include <new>

#include "app/allocation.h"

namespace pimask::app {

GuardedApplication::GuardedApplication(int& argc, char** argv, FatalErrorReporter reporter)
    : QApplication(argc, argv), reporter_(std::move(reporter)) {}

// Qt cannot carry an exception through its event loop, so it stops here.
bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        const bool handled = QApplication::notify(receiver, event);
        // Memory ran short somewhere inside, and the reserve made up for it.
        if (const std::size_t size = TakeMemoryShortage(); size != 0) {
            ReportFatalError(OutOfMemoryMessage(size));
            exit(kFatalExitStatus);
        }
        return handled;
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
    // The message box needs memory to be drawn, whatever went wrong.
    ReleaseMemoryReserve();
    reporter_(message);
}

}  // namespace pimask::app
