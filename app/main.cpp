// pimask: works out the dir and exclude masks of hal_pi_gpio from a wiring
// plan and puts the HAL line on the clipboard.
#include <memory>

#include "app/guarded_application.h"
#include "app/start_failure.h"
#include "app/start_up.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/qt_clipboard.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments: Qt sees only the program name, so no
    // option on the command line changes what it does.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? *argv : nullptr, nullptr};

    auto startFailure = std::make_unique<pimask::app::StartFailureReport>();
    pimask::app::GuardedApplication app(qtArgc, qtArgv);
    startFailure.reset();
    pimask::ui::UseEmbeddedFont();
    pimask::ui::QtClipboard clipboard;
    return pimask::app::RunWindow(
        app, [&clipboard] { return std::make_unique<pimask::ui::MainWindow>(clipboard); });
}
