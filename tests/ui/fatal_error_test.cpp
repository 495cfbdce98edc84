// Start-up and shutdown: the exit status after a normal close, and the
// report of a window that cannot be created or memory that cannot be had.
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/event_loop.h"
#include "app/guarded_application.h"
#include "app/start_failure.h"

using namespace pimask::app;

namespace {

// Larger than any object may be (PTRDIFF_MAX), so every allocator refuses it
// at once. Half the address space would not do: a 32-bit system can serve 2 GiB.
constexpr std::size_t kTooMuch =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) + 1;

// Asks for kTooMuch bytes through the program's operator new.
void AllocateTooMuch() {
    volatile std::size_t size = kTooMuch;
    void* memory = ::operator new(size);
    ::operator delete(memory);
}

std::unique_ptr<QWidget> ClosingWindow() {
    auto window = std::make_unique<QWidget>();
    QTimer::singleShot(0, window.get(), &QWidget::close);
    return window;
}

}  // namespace

class FatalErrorTest : public QObject {
    Q_OBJECT

  private slots:
    void runsUntilTheWindowCloses() {
        QCOMPARE(Run(ClosingWindow), 0);
        QVERIFY(reported_.isEmpty());
    }

    void windowThatCannotBeCreatedIsReported() {
        QCOMPARE(Run([]() -> std::unique_ptr<QWidget> { throw std::runtime_error("no window"); }),
                 -1);
        QCOMPARE(reported_.size(), 1);
        QVERIFY(reported_.first().contains("the main window could not be created"));
    }

    void memoryShortWhileCreatingIsReportedWithItsSize() {
        QCOMPARE(Run([]() -> std::unique_ptr<QWidget> {
                     AllocateTooMuch();
                     return ClosingWindow();
                 }),
                 -1);
        QCOMPARE(reported_.size(), 1);
        QVERIFY2(reported_.first().contains(QString::number(kTooMuch)),
                 qPrintable(reported_.first()));
    }

    // Running out of memory in an event handler ends the event loop even
    // though the window is still open.
    void memoryShortInAnEventHandlerEndsTheProgram() {
#if defined(__arm__) && !defined(__aarch64__)
        // Found by the armhf build under qemu: on 32-bit ARM an exception
        // cannot unwind through Debian's Qt frames (ARM EHABI tables, Qt
        // built without exceptions), so it reaches std::terminate before
        // GuardedApplication::notify can catch it. Needs a report that does
        // not unwind (e.g. from the new-handler) to pass here.
        QSKIP("32-bit ARM: bad_alloc in an event handler ends in std::terminate (known fault)");
#endif
        QCOMPARE(Run([] {
                     auto window = std::make_unique<QWidget>();
                     QTimer::singleShot(0, window.get(), [] { AllocateTooMuch(); });
                     return window;
                 }),
                 -1);
        QCOMPARE(reported_.size(), 1);
        QVERIFY(reported_.first().contains(QString::number(kTooMuch)));
    }

    // Memory that Qt's containers could not get has no size to name.
    void unknownSizeIsNotNamed() {
        QCOMPARE(OutOfMemoryMessage(0),
                 "An error occurred while running pimask: memory could not be obtained.");
        QVERIFY(OutOfMemoryMessage(4096).contains("4096 bytes"));
    }

    // The one line for a window system that cannot start, from what Qt 6
    // says before it gives up. The program's end-to-end test starts it so.
    void startFailureLineNamesTheCause_data() {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        const QString notLoaded =
            R"(Could not load the Qt platform plugin "%1" in "" even though it was found.)";
        QTest::newRow("unused display")
            << QStringList{"could not connect to display :987", notLoaded.arg("xcb")} << ""
            << ":987"
            << "pimask: cannot open the display ':987'";
        QTest::newRow("no DISPLAY")
            << QStringList{"could not connect to display ", notLoaded.arg("xcb")} << "xcb"
            << ""
            << "pimask: cannot open a display: DISPLAY is not set";
        QTest::newRow("no compositor")
            << QStringList{"Failed to create wl_display (No such file or directory)",
                           notLoaded.arg("wayland")}
            << "wayland"
            << ":0"
            << "pimask: cannot connect to the Wayland display 'wayland-1'";
        QTest::newRow("plugin not installed")
            << QStringList{R"(Could not find the Qt platform plugin "cocoa" in "")"} << "cocoa"
            << ":0"
            << "pimask: cannot start: the Qt platform plugin 'cocoa' is not installed";
        QTest::newRow("plugin that fails otherwise")
            << QStringList{notLoaded.arg("eglfs")} << "eglfs:/dev/fb1"
            << ":0"
            << "pimask: cannot start the Qt platform plugin 'eglfs'";
        // What the user set is shown escaped: Qt names the plugin in lower case.
        QTest::newRow("plugin name with control characters")
            << QStringList{"Could not find the Qt platform plugin \"x\x1b[2jy\" in \"\""}
            << "x\x1b[2Jy"
            << ":0"
            << "pimask: cannot start: the Qt platform plugin 'x\\e[2Jy' is not installed";
        QTest::newRow("display name with control characters")
            << QStringList{"could not connect to display :0\x1b]0;x\a", notLoaded.arg("xcb")} << ""
            << ":0\x1b]0;x\a"
            << "pimask: cannot open the display ':0\\e]0;x\\a'";
        // Under a limit on the address space.
        QTest::newRow("thread that cannot start")
            << QStringList{"QThread::start: Thread creation error (Resource temporarily unavailable)"}
            << "xcb"
            << ":0"
            << "pimask: cannot go on: a thread could not be started (out of memory, or too many "
               "processes)";
        QTest::newRow("plugin that cannot be mapped")
            << QStringList{"qt.core.plugin.loader: /usr/lib/libqxcb.so: failed to map to memory: "
                           "Cannot allocate memory",
                           notLoaded.arg("xcb")}
            << ""
            << ":0"
            << "pimask: cannot start: out of memory";
    }

    void startFailureLineNamesTheCause() {
        QFETCH(QStringList, messages);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, line);
        QCOMPARE(StartFailureLine(messages, platform, display, "wayland-1"), line);
    }

  private:
    // A fresh application per case, as the program has one per process.
    int Run(const WindowFactory& factory) {
        reported_.clear();
        int argc = 1;
        char name[] = "fatal_error_test";
        char* argv[] = {name, nullptr};
        GuardedApplication app(argc, argv,
                               [this](const QString& message) { reported_ << message; });
        return RunWindow(app, factory);
    }

    QStringList reported_;
};

QTEST_APPLESS_MAIN(FatalErrorTest)
#include "fatal_error_test.moc"
