// Reading what the user has into the window: load lines and machine
// configurations, against what pimask-cli's decode, check and fit say about
// the same input; and the inputs the window refuses, which change nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/run.h"
#include "core/pin_table.h"
#include "ui/application_font.h"
#include "ui/control_table.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

// Both fixture folders come from macros set at build time. QStringLiteral glues its argument onto
// a u"" literal, so each macro must expand to a quoted string, not a bare path.
const QString kFixtures = QStringLiteral(PIMASK_UI_FIXTURES);
const QString kHalFixtures = QStringLiteral(PIMASK_HAL_FIXTURES);

// The start of a program file: mostly zero bytes.
const QByteArray kElfStart = QByteArray(
                                 "\x7f"
                                 "ELF\x02\x01\x01") +
                             QByteArray(57, '\0');

// What one run of the tool gave. Its stderr is not kept here, so a test that needs the warnings
// calls cli::RunCli itself.
struct Tool {
    int status = 0;
    QStringList out;  // stdout's lines
};

// Runs the tool inside the test process, through the function cli::RunCli, and cuts its stdout
// into lines.
Tool RunTool(const std::vector<std::string>& args) {
    const cli::Outcome outcome = cli::RunCli(args);
    QStringList lines = QString::fromStdString(outcome.out).split(u'\n');
    // Output that ends in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b"
    // and "". Empty output gives a single empty piece, so dropping it leaves an empty list, which
    // CompareFindings takes to mean no findings.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return {outcome.status, lines};
}

// The ROLE column of decode's table: "output", "input" or "unused" for
// GPIO 2 to 27; or what decode said instead.
QStringList DecodedRoles(const QString& line) {
    const Tool decoded = RunTool({"decode", line.toStdString()});
    // A good table is one heading plus kColumnCount rows. Anything else becomes a list of one
    // message, which cannot equal the per-column list from CellRoles, so the failed comparison
    // prints what decode said.
    if (decoded.status != 0 || decoded.out.size() != kColumnCount + 1) {
        return {QStringLiteral("decode failed: ") + decoded.out.join(u'\n')};
    }
    QStringList roles;
    for (const QString& row : decoded.out.mid(1)) {
        // simplified() squeezes the padding between columns to single spaces. Fields are counted
        // from 0, so field 2 is the third word of the row.
        roles << row.simplified().section(u' ', 2, 2);
    }
    return roles;
}

// The same words for what the window's cells say.
QStringList CellRoles(const MainWindow& window) {
    QStringList roles;
    for (const PinColumn& column : PinTable) {
        const std::string& dir = window.form().CellAt(Section::Dir, column).text;
        const std::string& exclude = window.form().CellAt(Section::Exclude, column).text;
        // exclude is judged before dir, so a line with dir 1 and exclude 1 is "unused", whatever
        // its direction. Text other than "0" or "1" in a cell that matters gives "?", a word meant
        // to match no role of decode's.
        roles << (exclude == "1"   ? "unused"
                  : exclude != "0" ? "?"
                  : dir == "1"     ? "output"
                  : dir == "0"     ? "input"
                                   : "?");
    }
    return roles;
}

QString Note(const MainWindow& window) {
    return Control<QLabel>(window, kReadingNote)->text();
}

QString Result(const MainWindow& window) {
    return QString::fromStdString(window.form().Text(TextBox::Result));
}

// click() on a disabled button does nothing, which would let a test go on with stale results, so a
// missing or disabled button is recorded as a failure. QFAIL returns from this helper only; the
// calling test runs on.
void Click(const QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(name));
    if (button == nullptr || !button->isEnabled()) {
        QFAIL(name);
    }
    button->click();
}

// Looks at one of the radio buttons only: when it is not checked, the answer is hal_pi_gpio.
QString DriverShown(const MainWindow& window) {
    return Control<QRadioButton>(window, "单选框2")->isChecked() ? "hal_gpio" : "hal_pi_gpio";
}

// The line's first word after "loadrt", for the driver choice.
QString DriverOfLine(const QString& line) {
    // Searching the whole line is enough, because "hal_pi_gpio" does not contain "hal_gpio": the
    // "pi_" stands between the two halves.
    return line.contains(QStringLiteral("hal_gpio")) ? "hal_gpio" : "hal_pi_gpio";
}

// Drags `data` over `target` and drops it at `place`, as the window system
// delivers a drop; whether the target took it in.
bool DropOn(QWidget* target, QPoint place, QMimeData& data) {
    QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(place, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return true;
}

void CompareFindings(const FindingsWindow& findings, const QStringList& expected) {
    auto* list = findings.findChild<QListView*>(QStringLiteral("发现列表"));
    QVERIFY(list != nullptr && list->model() != nullptr);
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        shown << list->model()->index(row, 0).data().toString();
    }
    QCOMPARE(shown,
             expected.isEmpty() ? QStringList{QStringLiteral("没有发现  No findings")} : expected);
}

}  // namespace

class WindowReadingTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first test, so the windows below are all built after the
    // font is set.
    void initTestCase() { UseEmbeddedFont(); }

    // The cells hold the plan decode reads from the line, the driver choice
    // follows it, and "结果" (pressed already) writes a line decode reads
    // as the same plan.
    void loadLinesFillTheCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sameResult");  // "结果"'s line exactly, where checked
        // Without a line of its own, the text is also what decode is given; a separate line is
        // needed where the text holds more than a bare load line. An empty result turns off the
        // exact comparison of "结果".
        const auto row = [](const char* name, const char* text, const char* line = nullptr,
                            const char* result = "") {
            QTest::newRow(name) << QString::fromUtf8(text)
                                << QString::fromUtf8(line != nullptr ? line : text)
                                << QString::fromUtf8(result);
        };
        // For lines that are already in the form "结果" writes: text, decode's input and exact
        // result are one string.
        const auto same = [&row](const char* name, const char* line) {
            row(name, line, line, line);
        };
        // 32768 is 2^15, so dir has bit 15 alone. 66027519 is 67108863 (all 26 bits) less 32768
        // and 1048576, so exclude leaves bits 15 and 20 in use: one output and one input.
        same("decimal", "loadrt hal_pi_gpio dir=32768 exclude=66027519");
        row("hex", "loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8");
        // The same two masks as the decimal row: octal 0100000 is 32768 and 0373677777 is
        // 66027519.
        row("octal", "loadrt hal_pi_gpio dir=0100000 exclude=0373677777");
        // In two's complement -32769 has all bits set but bit 15, the reverse of 32768.
        row("signs", "loadrt hal_pi_gpio dir=-32769 exclude=+1");
        // 0x100008000 is 2^32 + 32768, and the exclude value has 33 bits set. Neither fits in 32
        // bits; the window has to treat the excess as decode does.
        row("wider than 32 bits", "loadrt hal_pi_gpio dir=0x100008000 exclude=0x1FFFFFFFF");
        // 67076095 is 67108863 less 32768, so only bit 15 is in use, while dir has all 26 bits
        // set. The 25 dir bits of unused lines must come back in the result.
        same("dir of excluded lines", "loadrt hal_pi_gpio dir=67108863 exclude=67076095");
        same("every line unused", "loadrt hal_pi_gpio dir=5 exclude=67108863");
        row("no dir", "loadrt hal_pi_gpio exclude=67076095");
        // Without dir= the driver makes every line it uses an output.
        row("no parameters", "loadrt hal_pi_gpio", nullptr,
            "loadrt hal_pi_gpio dir=67108863 exclude=0");
        row("hal_gpio", "loadrt hal_gpio outputs=GPIO17,GPIO18 inputs=GPIO27,GPIO22");
        row("hal_gpio, Pi 4 names", "loadrt hal_gpio outputs=SPI_MOSI inputs=TXD1,GPIO5");
        row("hal_gpio, no inputs", "loadrt hal_gpio outputs=GPIO4");
        // The load line has to be found among other HAL commands, past another loadrt, and joined
        // across the backslash at the line's end. The last argument is the same command written
        // plainly, for decode.
        row("in a HAL text",
            "# the mill\nloadrt threads name1=servo-thread period1=1000000\n"
            "loadrt hal_pi_gpio dir=1 \\\n    exclude=2   # continued\nnet a "
            "hal_pi_gpio.pin-03-out\n",
            "loadrt hal_pi_gpio dir=1 exclude=2");
        row("tabs and a comment", "loadrt\thal_pi_gpio dir=3\texclude=4  # mine",
            "loadrt hal_pi_gpio dir=3 exclude=4");
    }
    void loadLinesFillTheCells() {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, sameResult);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.ReadText(text);
        const QStringList roles = DecodedRoles(line);
        // Comparing with the cells first also proves that decode accepted the line, so the later
        // comparison with roles cannot pass on two equal error messages.
        QCOMPARE(CellRoles(window), roles);
        QCOMPARE(DriverShown(window), DriverOfLine(line));
        QVERIFY2(Note(window).startsWith(QStringLiteral("已读入  Read")), qPrintable(Note(window)));
        // decode's first warning, where it has one, in its words.
        const cli::Outcome decoded = cli::RunCli({"decode", line.toStdString()});
        // With nothing on stderr, find() gives npos and the warning is an empty string, which any
        // note contains, so the check below then passes. The tool's own name is cut off because
        // the note does not have to repeat it.
        const QString firstWarning =
            QString::fromStdString(decoded.err.substr(0, decoded.err.find('\n')))
                .remove(QStringLiteral("pimask-cli: "));
        QVERIFY2(Note(window).contains(firstWarning), qPrintable(Note(window)));
        QCOMPARE(DecodedRoles(Result(window)), roles);
        // Masks of 26 bits come back as they were written, the dir bits of
        // unused lines too.
        if (!sameResult.isEmpty()) {
            QCOMPARE(Result(window), sameResult);
        }
        // What the buttons give: pressing them again changes nothing.
        const std::string before = window.form().Text(TextBox::Result);
        for (const char* button : {"按钮53", "二到十按钮", "按钮54", "二到十按钮1", "按钮98"}) {
            Click(window, button);
        }
        QCOMPARE(window.form().Text(TextBox::Result), before);
        Click(window, "按钮109");
        // Exactly one text is expected, so this also shows that the five buttons pressed before
        // copied nothing.
        QCOMPARE(clipboard.texts, std::vector<std::string>{before});
    }

    // A configuration: check's findings in the list, the file's plan in the
    // cells, and fit's plan when chosen, for which "结果" writes fit's line.
    void configurationsShowFindingsAndFit_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("HAL file") << kFixtures + "/mill.hal";
        QTest::newRow("INI file") << kFixtures + "/machine.ini";
        QTest::newRow("hal_gpio") << kFixtures + "/gpio.hal";
        QTest::newRow("no driver") << kFixtures + "/no-driver.hal";
        QTest::newRow("to be fitted") << kHalFixtures + "/fit-uses.hal";
        QTest::newRow("refused lines") << kHalFixtures + "/driver-line-problems.hal";
        QTest::newRow("refused load line") << kHalFixtures + "/refused-load-line.hal";
        QTest::newRow("a stray zero byte") << kHalFixtures + "/nul-byte.hal";
        QTest::newRow("odd names") << kHalFixtures + "/odd-names.hal";
        QTest::newRow("missing files") << kHalFixtures + "/missing/machine.ini";
    }
    void configurationsShowFindingsAndFit() {
        QFETCH(QString, path);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A copy from before the file is opened, for the case in which no plan can be read and the
        // form must stay untouched.
        FormState start = window.form();
        window.OpenFile(path);
        FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr || !findings->isVisible()) {
            QFAIL("no findings window");
        }
        // Only the lines are compared. The status of check is left out, as these files include
        // ones with findings.
        CompareFindings(*findings, RunTool({"check", path.toStdString()}).out);

        auto* filePlan = findings->findChild<QRadioButton*>(QStringLiteral("文件方案"));
        auto* fittedPlan = findings->findChild<QRadioButton*>(QStringLiteral("适配方案"));
        if (filePlan == nullptr || fittedPlan == nullptr) {
            QFAIL("no plan options");
        }
        // The file's option is enabled only when a plan was read from it. Then it must be the one
        // chosen and the result must agree with the cells; otherwise the form must equal the
        // earlier copy and the note must say that no plan was read.
        if (filePlan->isEnabled()) {
            QVERIFY(filePlan->isChecked());
            QVERIFY2(Note(window).startsWith(QStringLiteral("已读入")), qPrintable(Note(window)));
            QCOMPARE(DecodedRoles(Result(window)), CellRoles(window));
        } else {
            QCOMPARE(Difference(window, start), QString());
            QVERIFY2(Note(window).contains(QStringLiteral("No plan read")),
                     qPrintable(Note(window)));
        }

        const Tool fit = RunTool({"fit", path.toStdString()});
        // The fitted option must be offered exactly when fit succeeds, so a failing fit is checked
        // too.
        QCOMPARE(fittedPlan->isEnabled(), fit.status == 0);
        if (fit.status == 0) {
            fittedPlan->click();
            // fit prints its load line first. The cells are checked right after the choice, the
            // exact text of the line only once the button has been pressed.
            QCOMPARE(CellRoles(window), DecodedRoles(fit.out.front()));
            QVERIFY2(Note(window).contains(QStringLiteral("Fitted plan")),
                     qPrintable(Note(window)));
            Click(window, "按钮98");
            QCOMPARE(Result(window), fit.out.front());
            // And back to the file's own.
            if (filePlan->isEnabled()) {
                filePlan->click();
                // No button is pressed after going back, so choosing the file's plan must itself
                // bring the result into line with the cells.
                QCOMPARE(DecodedRoles(Result(window)), CellRoles(window));
            }
        }
        // The findings window is wholly on the screen and clear of every cell,
        // on a desktop screen and on the small panel alike.
        const QRect outside = findings->frameGeometry();
        QVERIFY(window.screen()->availableGeometry().contains(outside));
        for (const PinColumn& column : PinTable) {
            for (const Section section : kSections) {
                const std::string_view cell = CellName(section, column);
                const auto* box = Control<QLineEdit>(window, cell);
                // A cell's own geometry is relative to its parent, while frameGeometry() of the
                // findings window is in screen coordinates, so the cell is mapped to the screen
                // before the two are compared.
                const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
                QVERIFY2(!outside.intersects(onScreen), cell.data());
            }
        }
    }

    // Thousands of uses no load line creates: every finding is a row of the
    // list, all rows one line high, and the fitted plan's caption says how
    // many problems stop fit in a few words, leaving the list its room.
    void manyFindingsStayInTheList() {
        constexpr int kUses = 20000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("many.hal")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("loadrt hal_pi_gpio dir=32768 exclude=66027519\n");
        for (int use = 0; use < kUses; ++use) {
            file.write(QByteArray("net s") + QByteArray::number(use) + " hal_pi_gpio.pin-" +
                       QByteArray::number(use % 40 + 1) + "-oot\n");
        }
        file.close();
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(kFixtures + "/mill.hal");
        FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr || !findings->isVisible()) {
            QFAIL("no findings window");
        }
        auto* list = findings->findChild<QListView*>(QStringLiteral("发现列表"));
        auto* fittedPlan = findings->findChild<QRadioButton*>(QStringLiteral("适配方案"));
        if (list == nullptr || fittedPlan == nullptr) {
            QFAIL("no list or no fitted plan");
        }
        const int fewRowsHeight = list->viewport()->height();
        window.OpenFile(file.fileName());
        QVERIFY(!fittedPlan->isEnabled());
        QVERIFY2(fittedPlan->text().size() < 400, qPrintable(fittedPlan->text().left(400)));
        QVERIFY2(fittedPlan->text().contains(QString::number(kUses) + " problems"),
                 qPrintable(fittedPlan->text()));
        QVERIFY(fittedPlan->toolTip().size() < 4000);
        QCOMPARE(list->model()->rowCount(),
                 static_cast<int>(RunTool({"check", file.fileName().toStdString()}).out.size()));
        QVERIFY(list->uniformItemSizes());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->viewport()->height(), fewRowsHeight);
    }

    // fit keeps GPIO 0 and 1 in a hal_gpio line, but the cells have none: the
    // fitted plan is not offered (a copy after a change would drop them), and
    // its caption sends the user to the tool that writes it.
    void fitKeepingGpio0IsLeftToTheTool() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("id.hal")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "loadrt hal_gpio outputs=GPIO17\nnet a hal_gpio.GPIO17-out\nnet b "
            "hal_gpio.GPIO0-out\n");
        file.close();
        const Tool fit = RunTool({"fit", file.fileName().toStdString()});
        QCOMPARE(fit.status, 0);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(file.fileName());
        FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr || !findings->isVisible()) {
            QFAIL("no findings window");
        }
        auto* fittedPlan = findings->findChild<QRadioButton*>(QStringLiteral("适配方案"));
        if (fittedPlan == nullptr) {
            QFAIL("no fitted plan");
        }
        QVERIFY(!fittedPlan->isEnabled());
        const QString said = fittedPlan->text() + fittedPlan->toolTip();
        QVERIFY2(said.contains(fit.out.front()), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("write it with pimask-cli fit")), qPrintable(said));
    }

    // The findings window by keyboard alone: it opens with the list in
    // focus, Tab reaches the file's plan, Down chooses the fitted one, Esc
    // closes it and leaves the main window open.
    void findingsWindowWorksByKeyboard() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        // Waits for the window to be active, not merely exposed, because keyboard focus follows
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OpenFile(kFixtures + "/mill.hal");
        FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr) {
            QFAIL("no findings window");
        }
        // Activation arrives through the event loop, so this retries until it has happened. Only
        // then does focusWidget() name a widget of the findings window.
        QTRY_COMPARE(QApplication::activeWindow(), findings);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("发现列表"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("文件方案"));
        // In a group of radio buttons an arrow key moves the focus and also checks the button it
        // lands on, so the fitted plan fills the cells with no further key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("适配方案"));
        const Tool fit = RunTool({"fit", (kFixtures + "/mill.hal").toStdString()});
        QCOMPARE(CellRoles(window), DecodedRoles(fit.out.front()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!findings->isVisible());
        QVERIFY(window.isVisible());
    }

    // Each bad input says why in the window and changes nothing.
    void badInputsChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing file") << "missing"
                                      << "No such file";
        QTest::newRow("unreadable path") << "through a file"
                                         << "Not a directory";
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
        QTest::newRow("pipe") << "fifo"
                              << "not a regular file";
        QTest::newRow("binary file") << "binary"
                                     << "binary data";
        QTest::newRow("100 MB file") << "huge"
                                     << "104857600 bytes";
        QTest::newRow("text without a line") << "text:hello, world"
                                             << "no load line";
        QTest::newRow("line the driver refuses") << "text:loadrt hal_pi_gpio dir=1 dir=2"
                                                 << "twice";
        // The cells cannot hold GPIO 0 or 1; a copy would drop them.
        QTest::newRow("hal_gpio line with GPIO 0")
            << "text:loadrt hal_gpio outputs=GPIO0,GPIO17"
            << "uses GPIO 0 or 1 (header pins 27 and 28), which the window has no cells for";
        QTest::newRow("binary text") << "binary text"
                                     << "binary data";
        QTest::newRow("5 MiB text") << "long text"
                                    << "5242880 bytes";
    }
    void badInputsChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("input.hal"));
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        Scramble(window.form());
        const FormState before = window.form();
        const auto write = [&](const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        };
        if (kind.startsWith(QStringLiteral("text:"))) {
            window.ReadText(kind.mid(5));
        } else if (kind == "binary text") {
            window.ReadText(QString::fromLatin1(kElfStart) + "loadrt hal_pi_gpio dir=1");
        } else if (kind == "long text") {
            window.ReadText(QString(5 << 20, u'#'));
        } else {
            if (kind == "through a file") {
                write("loadrt hal_pi_gpio dir=1 exclude=0\n");
                window.OpenFile(path + "/x.hal");
            } else if (kind == "folder") {
                window.OpenFile(dir.path());
            } else if (kind == "fifo") {
                QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                window.OpenFile(path);
            } else if (kind == "binary") {
                write(
                    QByteArray("loadrt hal_pi_gpio dir=1 exclude=0\n\0\x7f"
                               "ELF",
                               41));
                window.OpenFile(path);
            } else if (kind == "huge") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(100 << 20));  // sparse: quick to make
                file.close();
                window.OpenFile(path);
            } else {
                window.OpenFile(path);
            }
        }
        QVERIFY2(Note(window).startsWith(QStringLiteral("未读入  Not read: ")),
                 qPrintable(Note(window)));
        QVERIFY2(Note(window).contains(says), qPrintable(Note(window)));
        QVERIFY2(!Note(window).contains(QStringLiteral("is not read")), qPrintable(Note(window)));
        QCOMPARE(Difference(window, before), QString());
        QCOMPARE(window.findingsWindow(), nullptr);
        QVERIFY(clipboard.texts.empty());
    }

    // `pimask FILE` reads FILE; with more than one, none, and says so. A
    // text read after a file closes that file's findings.
    void commandLineOpensOneFile() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        Scramble(window.form());
        const FormState before = window.form();
        const std::string mill = (kFixtures + "/mill.hal").toStdString();
        // The same file twice still counts as two, so the refusal depends on the number of names,
        // not on their being different.
        OpenCommandLineFiles(window, {mill, mill});
        QVERIFY2(Note(window).contains(QStringLiteral("opens one FILE")), qPrintable(Note(window)));
        QCOMPARE(Difference(window, before), QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OpenCommandLineFiles(window, {mill});
        QCOMPARE(CellRoles(window), DecodedRoles("loadrt hal_pi_gpio dir=32768 exclude=66027519"));
        QVERIFY(window.findingsWindow() != nullptr && window.findingsWindow()->isVisible());
        window.ReadText(QStringLiteral("loadrt hal_pi_gpio dir=1 exclude=0"));
        // The findings window is expected to be hidden, not gone: findingsWindow() is used here
        // without a null check.
        QVERIFY(!window.findingsWindow()->isVisible());
    }

    // Ctrl+Shift+V reads the clipboard's line, even from inside a pin cell,
    // whose text stays as it was.
    void shortcutReadsTheClipboard() {
        const QString line = QStringLiteral("loadrt hal_pi_gpio dir=32768 exclude=66027519");
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The shortcut reads the system clipboard, so the line is put there and not into the
        // RecordingClipboard, which stands in for the one the window copies to.
        QGuiApplication::clipboard()->setText(line);
        // dir=32768 is 2^15, so the cell at index 15 must read "1" at the end. Had the key pasted
        // into the cell, it would hold the load line's text instead.
        auto* cell = Control<QLineEdit>(window, CellName(Section::Dir, PinTable[15]));
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellRoles(window), DecodedRoles(line));
        QCOMPARE(cell->text(), QStringLiteral("1"));
    }

    // "打开" opens a chooser; the file chosen in it is read.
    void chooserOpensTheChosenFile() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Click(window, "按钮114");
        // The chooser is looked up right after the click, so the button's command must return
        // while the chooser is still open; one that waited for an answer would never let the test
        // reach this line.
        auto* chooser = window.findChild<QFileDialog*>(QStringLiteral("文件选择"));
        QVERIFY(chooser != nullptr && chooser->isVisible());
        chooser->selectFile(kFixtures + "/mill.hal");
        static_cast<QDialog*>(chooser)->accept();  // QFileDialog hides its accept()
        QCOMPARE(CellRoles(window), DecodedRoles("loadrt hal_pi_gpio dir=32768 exclude=66027519"));
        QVERIFY(window.findingsWindow() != nullptr);
    }

    // A file or a text dropped on the window, outside the edit boxes, is
    // read; a text dropped on an edit box goes into the box, as before.
    void dropsOpenFilesAndReadTexts_data() {
        QTest::addColumn<bool>("asFile");
        QTest::addColumn<bool>("onCell");
        QTest::newRow("file") << true << false;
        QTest::newRow("text") << false << false;
        QTest::newRow("text on a cell") << false << true;
    }
    void dropsOpenFilesAndReadTexts() {
        QFETCH(bool, asFile);
        QFETCH(bool, onCell);
        const QString line = QStringLiteral("loadrt hal_gpio outputs=GPIO17,GPIO18 inputs=GPIO27");
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const FormState before = window.form();
        QMimeData data;
        if (asFile) {
            data.setUrls({QUrl::fromLocalFile(kFixtures + "/gpio.hal")});
        } else {
            data.setText(line);
        }
        // Where the window system would deliver it: the title band, or a cell.
        auto* cell = Control<QLineEdit>(window, CellName(Section::Dir, PinTable[0]));
        QWidget* target = onCell ? static_cast<QWidget*>(cell) : &window;
        const QPoint place = onCell ? QPoint(2, 2) : QPoint(600, 20);
        QVERIFY(DropOn(target, place, data));
        if (onCell) {
            QVERIFY2(cell->text().contains(line), qPrintable(cell->text()));
            QCOMPARE(Note(window), QString());
            QCOMPARE(window.form().Text(TextBox::Result), before.Text(TextBox::Result));
            return;
        }
        QCOMPARE(CellRoles(window), DecodedRoles(line));
        QCOMPARE(DriverShown(window), QStringLiteral("hal_gpio"));
        QCOMPARE(window.findingsWindow() != nullptr, asFile);
    }

    // A file: address is opened when it names a file of this machine: no
    // host, localhost or this machine's name, and the name's bytes as the
    // address spells them. Any other drop of addresses says why it is not
    // read and changes nothing: another machine's file, several files (as
    // `pimask A B`), an address that is no file.
    void droppedAddresses_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("says");  // empty: the file is read
        const QByteArray fixture = QUrl::toPercentEncoding(kFixtures + "/gpio.hal", "/");
        const auto file = [&fixture](const QByteArray& host) {
            return QString::fromLatin1("file://" + host + fixture);
        };
        QTest::newRow("no host") << QStringList{file("")} << QString();
        QTest::newRow("localhost") << QStringList{file("localhost")} << QString();
        QTest::newRow("this machine")
            << QStringList{file(QUrl::toAce(QSysInfo::machineHostName()))} << QString();
        QTest::newRow("name not UTF-8")
            << QStringList{QStringLiteral("file://NOT-UTF-8/bad%FF%FE.hal")} << QString();
        QTest::newRow("another machine") << QStringList{QString::fromLatin1("file://tmp" + fixture)}
                                         << "a file of the machine 'tmp', not of this one";
        QTest::newRow("two files") << QStringList{file(""), file("")} << "opens one FILE";
        QTest::newRow("web address") << QStringList{QStringLiteral("http://example.com/mill.hal")}
                                     << "http://example.com/mill.hal is not a file of this machine";
    }
    void droppedAddresses() {
        QFETCH(QStringList, addresses);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile gpio(kFixtures + "/gpio.hal");
        QVERIFY(gpio.open(QIODevice::ReadOnly));
        const QByteArray line = gpio.readAll();
        const QByteArray badName = QFile::encodeName(dir.path()) + "/bad\xff\xfe.hal";
        const int fd = open(badName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(write(fd, line.constData(), static_cast<std::size_t>(line.size())),
                 static_cast<ssize_t>(line.size()));
        close(fd);
        QList<QUrl> urls;
        for (QString address : addresses) {
            address.replace(QStringLiteral("file://NOT-UTF-8"),
                            QStringLiteral("file://") +
                                QString::fromLatin1(QUrl::toPercentEncoding(dir.path(), "/")));
            urls << QUrl::fromEncoded(address.toLatin1());
        }
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Scramble(window.form());
        const FormState before = window.form();
        QMimeData data;
        data.setUrls(urls);
        // A browser gives the address as a text too.
        data.setText(addresses.front());
        QVERIFY(DropOn(&window, QPoint(600, 20), data));
        if (says.isEmpty()) {
            QVERIFY2(Note(window).startsWith(QStringLiteral("已读入  Read from ")),
                     qPrintable(Note(window)));
            QVERIFY(window.findingsWindow() != nullptr);
            return;
        }
        QVERIFY2(Note(window).startsWith(QStringLiteral("未读入  Not read: ")),
                 qPrintable(Note(window)));
        QVERIFY2(Note(window).contains(says), qPrintable(Note(window)));
        QCOMPARE(Difference(window, before), QString());
        QCOMPARE(window.findingsWindow(), nullptr);
    }
};

// Supplies main(), with a QApplication, and runs the private slots. The class is declared in a
// .cpp file, so the generated moc code has to be included below it.
QTEST_MAIN(WindowReadingTest)
#include "window_reading_test.moc"
