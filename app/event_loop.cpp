/*
 * Builds, places and shows the window, then runs the event loop with two helpers that watch it. A
 * failure on the way is reported through the application and ends in the fatal status.
 */
#include "app/event_loop.h"

#include <exception>
#include <new>

#include "app/allocation.h"
#include "app/desktop_placement.h"
#include "app/destroyed_window_watch.h"
#include "app/hand_over_on_close.h"
#include "app/window_placement.h"

namespace pimask::app {

int RunWindow(GuardedApplication& app, const WindowFactory& createWindow) {
    std::unique_ptr<QWidget> window;
    try {
        window = createWindow();
        CentreWhereNoScreenIs(*window);
        PlaceFrameOnScreen(*window);
        window->show();
    } catch (const std::bad_alloc&) {
        app.ReportFatalError(OutOfMemoryMessage(LastFailedAllocationSize()));
    } catch (const std::exception&) {
        app.ReportFatalError(
            StepFailedMessage(QStringLiteral("the main window could not be created")));
    }
    // A shortage that the reserve covered threw nothing, so it is asked for here.
    if (const std::size_t size = TakeMemoryShortage(); size != 0) {
        app.ReportFatalError(OutOfMemoryMessage(size));
    }
    // A failure while the window was shown has been reported by the application.
    if (app.HasFailed()) {
        return kFatalExitStatus;
    }
    // After a failed creation window may be null; the return above keeps it from being
    // dereferenced.
    const DestroyedWindowWatch watch(*window);
    const HandOverOnClose handOver(*window);
    return GuardedApplication::exec();
}

}  // namespace pimask::app
