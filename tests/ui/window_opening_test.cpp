// Opening a file for the window while others change it or hold it: the
// window never waits, reads what it checked, and names the file as check's
// findings name it.
#include <QLabel>
#include <QListView>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_files.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "ui/window_reading.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;
using namespace std::chrono_literals;
using pimask::test::TempFiles;

namespace {

const std::string kMill = "loadrt hal_pi_gpio dir=32768 exclude=66027519\n";

// Far longer than any reading takes; a reading still under way then waits
// on something.
constexpr auto kBound = 20s;

QString Note(const MainWindow& window) {
    return Control<QLabel>(window, kReadingNote)->text();
}

// `release` ends whatever a reading still under way after kBound waits on,
// so that the test fails instead of hanging.
template <typename Release>
bool FinishesInTime(std::future<void>& reading, Release release) {
    if (reading.wait_for(kBound) == std::future_status::ready) {
        reading.get();
        return true;
    }
    while (reading.wait_for(100ms) != std::future_status::ready) {
        release();
    }
    return false;
}

}  // namespace

class WindowOpeningTest : public QObject {
    Q_OBJECT

  private slots:
    // Another user swaps the file with a pipe over and over: each reading
    // reads the file or refuses the pipe, and none waits for a writer.
    void aFileSwappedWithAPipeNeverBlocks() {
        const TempFiles files;
        const std::string path = files.Write("t.hal", kMill);
        const std::string pipe = files.Path("pipe");
        QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
        std::atomic<bool> stop = false;
        std::thread swapper([&] {
            while (!stop) {
                renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
            }
        });
        std::atomic<int> read = 0;
        std::atomic<int> refused = 0;
        std::atomic<int> other = 0;
        std::future<void> reading = std::async(std::launch::async, [&] {
            for (int i = 0; i < 400; ++i) {
                const WindowReading got = ReadFileForWindow(path);
                if (got.refusal.empty() && got.own) {
                    ++read;
                } else if (got.refusal.find("not a regular file") != std::string::npos) {
                    ++refused;
                } else {
                    ++other;
                }
            }
        });
        // A writer lets a reader waiting on the pipe go on, under either name.
        const bool finished = FinishesInTime(reading, [&] {
            for (const std::string& name : {path, pipe}) {
                const int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    close(fd);
                }
            }
        });
        stop = true;
        swapper.join();
        QVERIFY2(finished, "a reading waited on the pipe");
        QCOMPARE(other.load(), 0);
        QVERIFY(read > 0 && refused > 0);
    }

    // The file's owner holds a write lease on it: the reading says the file
    // is busy at once, instead of waiting for the kernel to break the lease.
    void aLeasedFileIsBusy() {
        const TempFiles files;
        const std::string path = files.Write("t.hal", kMill);
        int toHolder[2];
        int fromHolder[2];
        QVERIFY(pipe(toHolder) == 0 && pipe(fromHolder) == 0);
        const pid_t holder = fork();
        if (holder == 0) {
            // Keeps the lease through the break's SIGIO until told to go.
            std::signal(SIGIO, SIG_IGN);
            const int fd = open(path.c_str(), O_RDWR);
            const char held = fd >= 0 && fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
            char ignored = 0;
            if (write(fromHolder[1], &held, 1) != 1 || read(toHolder[0], &ignored, 1) < 0) {
                _exit(2);
            }
            _exit(0);
        }
        QVERIFY(holder > 0);
        char held = 0;
        QCOMPARE(read(fromHolder[0], &held, 1), ssize_t{1});
        QCOMPARE(held, 'y');
        WindowReading got;
        std::future<void> reading =
            std::async(std::launch::async, [&] { got = ReadFileForWindow(path); });
        const auto letGo = [&] {
            if (holder > 0) {
                const char go = 'g';
                if (write(toHolder[1], &go, 1) != 1) {
                    kill(holder, SIGKILL);  // a holder gone releases its lease too
                }
            }
        };
        const bool finished = FinishesInTime(reading, letGo);
        letGo();
        int status = 0;
        waitpid(holder, &status, 0);
        for (const int fd : {toHolder[0], toHolder[1], fromHolder[0], fromHolder[1]}) {
            close(fd);
        }
        QVERIFY2(finished, "the reading waited for the lease");
        QVERIFY2(got.refusal.find("busy") != std::string::npos, got.refusal.c_str());
    }

    // What the window would wait on or what changes the system when read
    // is refused, unopened, also where a configuration names it; so is a
    // HAL file larger than the window reads, which the INI names.
    void refusesWhatItWouldWaitOn_data() {
        QTest::addColumn<QString>("halFile");
        QTest::addColumn<bool>("opened");  // opened itself, besides named by an INI
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("says");
        QTest::newRow("character device") << "/dev/null" << true << false << "not a regular file";
        QTest::newRow("procfs file") << "/proc/self/status" << true << true << "a file of /proc";
        QTest::newRow("procfs file through a link")
            << "/proc/self/mounts" << true << true << "a file of /proc";
        QTest::newRow("5 MiB HAL file") << "big.hal" << false << true << "more than the 4 MiB";
    }
    void refusesWhatItWouldWaitOn() {
        QFETCH(QString, halFile);
        QFETCH(bool, opened);
        QFETCH(bool, named);
        QFETCH(QString, says);
        const TempFiles files;
        files.Write("big.hal", kMill + std::string(5 << 20, '#'));
        std::vector<std::string> paths;
        if (opened) {
            paths.push_back(halFile.toStdString());
        }
        if (named) {
            paths.push_back(
                files.Write("m.ini", "[HAL]\nHALFILE = " + halFile.toStdString() + "\n"));
        }
        for (const std::string& path : paths) {
            const WindowReading got = ReadFileForWindow(path);
            QVERIFY2(got.refusal.find(says.toStdString()) != std::string::npos,
                     (path + ": " + got.refusal).c_str());
        }
    }

    // A name that is not UTF-8 (Latin-1, or GBK as unzip leaves names of
    // Windows archives) is opened by its bytes, from the command line, and
    // shown escaped as check's findings show it.
    void namesThatAreNotUtf8AreOpened_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Latin-1") << QByteArray("Fr\xe4se.hal") << R"(Fr\xe4se.hal)";
        QTest::newRow("GBK") << QByteArray("\xb9\xa4\xbe\xdf.hal") << R"(\xb9\xa4\xbe\xdf.hal)";
    }
    void namesThatAreNotUtf8AreOpened() {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const TempFiles files;
        const std::string path = files.Write(name.toStdString(), kMill);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OpenCommandLineFiles(window, {path});
        QVERIFY2(Note(window).startsWith(QStringLiteral("已读入  Read from ")),
                 qPrintable(Note(window)));
        QVERIFY2(Note(window).contains(shown), qPrintable(Note(window)));
        QVERIFY(window.findingsWindow() != nullptr);
    }

    // A name holding controls or characters that turn the text round is
    // shown escaped under the title and in the findings' header alike.
    void namesAreShownEscaped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right-to-left override")
            << QString::fromUtf8("mill\u202Elah.ini") << "mill\\u202elah.ini";
        QTest::newRow("newline") << "two\nlines.hal"
                                 << "two\\nlines.hal";
        QTest::newRow("escape") << "a\x1b[2Jb.hal"
                                << "a\\e[2Jb.hal";
    }
    void namesAreShownEscaped() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        const TempFiles files;
        const std::string path = files.Write(name.toStdString(), kMill);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenPath(path);
        QVERIFY2(Note(window).contains(shown) && !Note(window).contains(name),
                 qPrintable(Note(window)));
        FindingsWindow* findings = window.findingsWindow();
        const auto* source = findings == nullptr
                                 ? nullptr
                                 : findings->findChild<QLabel*>(QStringLiteral("检查文件"));
        if (source == nullptr) {
            QFAIL("no findings window");
        }
        const QString header = source->text();
        QVERIFY2(header.contains(shown) && !header.contains(name), qPrintable(header));
        // A file it cannot read is named so too.
        window.OpenPath(path + "-gone");
        QVERIFY2(Note(window).contains(shown + "-gone") && !Note(window).contains(name),
                 qPrintable(Note(window)));
    }
};

QTEST_MAIN(WindowOpeningTest)
#include "window_opening_test.moc"
