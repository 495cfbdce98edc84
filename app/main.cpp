// pimask: works out the dir and exclude masks of hal_pi_gpio from a wiring
// plan and puts the HAL line on the clipboard.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/guarded_application.h"
#include "app/keeper_hand_over.h"
#include "app/platform_choice.h"
#include "app/start_failure.h"
#include "app/start_up.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/qt_clipboard.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments: Qt sees only the program name and the
    // platform the window asks for, so no option on the command line
    // changes what it does.
    std::string platformOption = "-platform";
    std::string platform = pimask::app::PreferredPlatform(&std::getenv);
    std::vector<char*> qtArgv;
    if (argc > 0) {
        qtArgv.push_back(*argv);
        if (!platform.empty()) {
            qtArgv.push_back(platformOption.data());
            qtArgv.push_back(platform.data());
        }
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);

    auto startFailure = std::make_unique<pimask::app::StartFailureReport>();
    pimask::app::GuardedApplication app(qtArgc, qtArgv.data());
    startFailure.reset();
    pimask::ui::UseEmbeddedFont();
    pimask::ui::QtClipboard clipboard;
    const int status = pimask::app::RunWindow(
        app, [&clipboard] { return std::make_unique<pimask::ui::MainWindow>(clipboard); });
    pimask::app::KeepClipboardAfterExit();
    return status;
}
