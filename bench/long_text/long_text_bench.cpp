// Long texts in the window's edit boxes. For each text size the bench runs
// itself once more (a fresh process, so that peak memory is that size's own)
// and times a user's events against the real window on the offscreen
// platform: the paste, typing, cursor keys, a repaint, the buttons that hand
// the text on, and finally how much CPU the idle window uses while the long
// text has the focus. The one-character text is the baseline of the ratios.
//
//   long_text_bench [--sizes 1,1048576,10485760] [--timeout SECONDS]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "core/commands.h"
#include "ui/application_font.h"
#include "ui/main_window.h"

namespace {

using namespace pimask;

class CountingClipboard : public Clipboard {
  public:
    bool SetClipboardText(std::string_view text) override {
        lastSize = text.size();
        return true;
    }
    std::size_t lastSize = 0;
};

// A text of about `bytes` UTF-8 bytes mixing what users paste: digits,
// words, blanks and Chinese.
QString PastedText(qsizetype bytes) {
    const QString piece = QStringLiteral("GPIO17 输出 0101 pin11 ");
    const qsizetype pieceBytes = piece.toUtf8().size();
    QString text;
    text.reserve(bytes);
    qsizetype filled = 0;
    for (; filled + pieceBytes <= bytes; filled += pieceBytes) {
        text += piece;
    }
    return text + QString(bytes - filled, u'1');
}

double CpuSeconds() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#else
    return -1;
#endif
}

double PeakMiB() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): glibc declares it in a union
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
    return -1;
#endif
}

void Report(const char* name, double value) {
    std::printf("%s\t%.3f\n", name, value);
    std::fflush(stdout);
}

// Runs the action, then the events it posted (repaints included); returns
// the milliseconds they took together.
template <typename Action>
void Timed(const char* name, Action action) {
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    Report(name, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

// A press and a release. QTest::keyClick and mouseClick guard the widget
// with a QPointer, which clang's static analyser misreads as a use after free.
void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(widget, key, modifiers);
    QTest::keyRelease(widget, key, modifiers);
}

void Key(QWidget* widget, char character) {
    QTest::keyPress(widget, character);
    QTest::keyRelease(widget, character);
}

template <typename Widget>
Widget* Find(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr) {
        std::fprintf(stderr, "long_text_bench: no control %s\n", name);
        std::exit(1);
    }
    return widget;
}

int RunOneSize(int argc, char* argv[], qsizetype bytes) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::UseEmbeddedFont();
    CountingClipboard clipboard;
    ui::MainWindow window(clipboard);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "long_text_bench: the window did not become active\n");
        return 1;
    }
    auto* cell = Find<QLineEdit>(window, "编辑框1");  // GPIO 2's dir cell
    auto* decimal = Find<QLineEdit>(window, "十进制编辑框");
    const QString text = PastedText(bytes);
    QGuiApplication::clipboard()->setText(text);
    cell->setFocus();
    QCoreApplication::processEvents();

    Timed("paste into a pin cell", [cell] { Key(cell, Qt::Key_V, Qt::ControlModifier); });
    Timed("type a character", [cell] { Key(cell, '1'); });
    Timed("Left", [cell] { Key(cell, Qt::Key_Left); });
    Timed("Home", [cell] { Key(cell, Qt::Key_Home); });
    Timed("End", [cell] { Key(cell, Qt::Key_End); });
    Timed("Shift+Home", [cell] { Key(cell, Qt::Key_Home, Qt::ShiftModifier); });
    Timed("Right", [cell] { Key(cell, Qt::Key_Right); });
    Timed("Backspace", [cell] { Key(cell, Qt::Key_Backspace); });
    Timed("repaint the box", [cell] { cell->repaint(); });
    Timed("click on the text", [cell] {
        const QPoint middle(cell->width() / 2, cell->height() / 2);
        QTest::mousePress(cell, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(cell, Qt::LeftButton, {}, middle);
    });
    Timed("dir binary button", [&window] { Find<QPushButton>(window, "按钮53")->click(); });
    Timed("paste into the decimal box", [decimal] {
        decimal->setFocus();
        Key(decimal, Qt::Key_V, Qt::ControlModifier);
    });
    Timed("result button", [&window] { Find<QPushButton>(window, "按钮98")->click(); });
    Timed("copy button", [&window] { Find<QPushButton>(window, "按钮109")->click(); });
    if (clipboard.lastSize < static_cast<std::size_t>(bytes)) {
        std::fprintf(stderr, "long_text_bench: the copy handed on %zu bytes, not the whole text\n",
                     clipboard.lastSize);
        return 1;
    }

    // Idle, with the long text in the focused box: only the cursor blinks.
    decimal->setFocus();
    QCoreApplication::processEvents();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(3000);
    Report("idle CPU, percent of one core",
           100.0 * (CpuSeconds() - cpuBefore) / (static_cast<double>(idle.nsecsElapsed()) / 1e9));

    Timed("select all and delete", [decimal] {
        Key(decimal, Qt::Key_A, Qt::ControlModifier);
        Key(decimal, Qt::Key_Backspace);
    });
    Report("peak memory, MiB", PeakMiB());
    return 0;
}

using Figures = std::vector<std::pair<std::string, double>>;

// One child run: its figures in the order reported, and whether it ended
// in time.
Figures RunChild(const QString& program, qsizetype bytes, int timeoutSeconds, bool& finished) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--size"), QString::number(bytes)});
    finished = child.waitForFinished(timeoutSeconds * 1000) &&
               child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    Figures figures;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2) {
            figures.emplace_back(fields[0].toStdString(), fields[1].toDouble());
        }
    }
    return figures;
}

// One row per event, a column of milliseconds per size and its ratio to
// the first size's.
void PrintTable(const std::vector<qsizetype>& sizes, const std::vector<Figures>& runs,
                const std::vector<bool>& complete) {
    std::printf("%-32s", "event (ms unless named)");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::printf("%14lld B%s", static_cast<long long>(sizes[i]), i == 0 ? "" : "   ratio");
    }
    std::printf("\n");
    for (std::size_t row = 0; row < runs.front().size(); ++row) {
        const auto& [name, base] = runs.front()[row];
        std::printf("%-32s%16.1f", name.c_str(), base);
        for (std::size_t i = 1; i < runs.size(); ++i) {
            if (row < runs[i].size()) {
                const double value = runs[i][row].second;
                std::printf("%16.1f %7.0fx", value, base > 0 ? value / base : 0.0);
            } else {
                std::printf("%16s %8s", complete[i] ? "-" : "(timed out)", "");
            }
        }
        std::printf("\n");
    }
}

// The longest single event of the sizes after the first.
double LongestEvent(const std::vector<Figures>& runs) {
    double longest = 0;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        for (const auto& [name, value] : runs[i]) {
            if (name.find("CPU") == std::string::npos && name.find("MiB") == std::string::npos) {
                longest = std::max(longest, value);
            }
        }
    }
    return longest;
}

int RunAllSizes(const QString& program, const std::vector<qsizetype>& sizes, int timeoutSeconds) {
    std::vector<Figures> runs;
    std::vector<bool> complete;
    for (const qsizetype bytes : sizes) {
        std::fprintf(stderr, "long_text_bench: %lld bytes ...\n", static_cast<long long>(bytes));
        bool finished = false;
        runs.push_back(RunChild(program, bytes, timeoutSeconds, finished));
        complete.push_back(finished);
    }
    PrintTable(sizes, runs, complete);
    std::printf("longest event of the long texts: %.1f ms\n", LongestEvent(runs));
    return std::all_of(complete.begin(), complete.end(), [](bool b) { return b; }) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<qsizetype> sizes = {1, qsizetype{1} << 20, qsizetype{10} << 20};
    int timeoutSeconds = 600;
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string option = args[i];
        const QString value = QString::fromLocal8Bit(args[i + 1]);
        if (option == "--size") {
            return RunOneSize(argc, argv, value.toLongLong());
        }
        if (option == "--sizes") {
            sizes.clear();
            for (const QString& size : value.split(u',')) {
                sizes.push_back(size.toLongLong());
            }
        } else if (option == "--timeout") {
            timeoutSeconds = value.toInt();
        } else {
            std::fprintf(stderr, "usage: long_text_bench [--sizes N,N,...] [--timeout SECONDS]\n");
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    return RunAllSizes(QCoreApplication::applicationFilePath(), sizes, timeoutSeconds);
}
