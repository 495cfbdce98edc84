// pimask: works out the dir and exclude masks of hal_pi_gpio from a wiring
// plan and puts the HAL line on the clipboard.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/allocation.h"
#include "app/character_locale.h"
#include "app/clipboard_probe.h"
#include "app/event_loop.h"
#include "app/font_configuration.h"
#include "app/guarded_application.h"
#include "app/keeper_hand_over.h"
#include "app/platform_check.h"
#include "app/platform_choice.h"
#include "app/session_bus.h"
#include "app/start_failure.h"
#include "app/thread_failure.h"
#include "ui/application_font.h"
#include "ui/board_driver.h"
#include "ui/main_window.h"
#include "ui/qt_clipboard.h"

namespace {

// Starts on which Qt could only hang, crash or show nothing end here, with
// one line on stderr and status 255.
void RefuseHopelessStart() {
    if (const QString fault =
            pimask::app::ScaleFactorFault(qEnvironmentVariable("QT_SCALE_FACTOR"));
        !fault.isEmpty()) {
        pimask::app::ExitWithStartFailure(fault);
    }
    if (!pimask::app::RoomToStart()) {
        pimask::app::ExitWithStartFailure(QStringLiteral(
            "pimask: cannot start: too little address space is left (is it limited, as with "
            "ulimit -v?)"));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // `pimask FILE` opens FILE in the window (a file manager's "Open with"
    // passes it so). Qt sees only the program name and the platform the
    // window asks for, so no option on the command line changes what Qt
    // does.
    const std::vector<std::string> files(argc > 1 ? argv + 1 : argv + argc, argv + argc);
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

    pimask::app::SetAsideMemoryReserve();
    RefuseHopelessStart();
    pimask::app::EndOnThreadFailure();
    std::optional<pimask::app::QuickSessionBusFailure> busFailure(std::in_place);
    auto startFailure = std::make_unique<pimask::app::StartFailureReport>();
    // UTF-8 characters before Qt starts and again after (character_locale.h).
    pimask::app::UseUtf8Characters();
    // Once the environment is as it stays.
    pimask::app::FontConfigurationLoad fontConfiguration;
    pimask::app::GuardedApplication app(qtArgc, qtArgv.data());
    fontConfiguration.Wait();
    if (const QString fault = pimask::app::PlatformFault(); !fault.isEmpty()) {
        pimask::app::ExitWithStartFailure(fault);
    }
    startFailure.reset();
    busFailure->ConnectAccessibility();
    busFailure.reset();
    pimask::app::UseUtf8Characters();
    pimask::ui::UseEmbeddedFont();
    pimask::ui::QtClipboard clipboard;
    // The window starts on the driver this board can load.
    const int status = pimask::app::RunWindow(app, [&clipboard, &files] {
        auto window = std::make_unique<pimask::ui::MainWindow>(
            clipboard, pimask::ui::WindowScale::ForWindowScreen(), pimask::ui::DriverOfThisBoard());
        window->SetClipboardCheck(&pimask::app::ClipboardOwnerSilence);
        pimask::ui::OpenCommandLineFiles(*window, files);
        return window;
    });
    pimask::app::KeepClipboardAfterExit();
    // Qt 6.4's Wayland plugin can deadlock in its own shutdown: the display's
    // destructor waits for its event thread, which waits for a read that
    // never comes. Everything is done by now (the keeper holds the line), so
    // on Wayland the process ends without Qt's teardown.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
