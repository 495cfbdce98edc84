// "移植  Port…" and Ctrl+P: a parallel-port configuration opened in the
// window fills the cells with the port's mapping and the findings window
// with pimask-cli port's wiring table; the port is written through the
// chooser exactly as pimask-cli port writes it, or refused with its
// reason and nothing written.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "cli/run.h"
#include "core/cell_plan.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

const QString kFixture = QStringLiteral(PIMASK_UI_FIXTURES "/port-mill");

// The fixture's folder copied into `dir` as "mill": the port goes beside it.
QString CopyFixture(const QTemporaryDir& dir) {
    QString folder = dir.filePath(QStringLiteral("mill"));
    QDir().mkpath(folder);
    for (const QString& name : QDir(kFixture).entryList(QDir::Files)) {
        QFile::copy(kFixture + u'/' + name, folder + u'/' + name);
    }
    return folder;
}

cli::Outcome RunCli(const std::vector<QString>& args) {
    std::vector<std::string> words;
    words.reserve(args.size());
    for (const QString& arg : args) {
        words.push_back(arg.toStdString());
    }
    return cli::RunCli(words);
}

// Every file under `folder` by its relative path, with its mode and bytes.
QStringList Tree(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QString bytes = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                             : QStringLiteral("(a folder)");
        entries << QDir(folder).relativeFilePath(path) + u' ' +
                       QString::number(static_cast<int>(QFileInfo(path).permissions()), 16) +
                       u'\n' + bytes;
    }
    entries.sort();
    return entries;
}

// The table the findings window shows, one line a row, its cells apart by
// two blanks, as the rows of pimask-cli port's table read once their
// padding is squeezed.
QStringList TableShown(const MainWindow& window) {
    auto* table = window.findingsWindow()->findChild<QTableWidget*>(QStringLiteral("接线表"));
    if (table == nullptr || !table->isVisible()) {
        return {QStringLiteral("no wiring table shown")};
    }
    QStringList lines;
    QStringList heading;
    for (int column = 0; column < table->columnCount(); ++column) {
        heading << table->horizontalHeaderItem(column)->text();
    }
    lines << heading.join(u' ');
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            cells << table->item(row, column)->text();
        }
        lines << cells.join(u' ');
    }
    return lines;
}

// The table of pimask-cli port --dry-run, each line's blanks squeezed.
QStringList TableOfCli(const QString& driver, const QString& config) {
    const cli::Outcome outcome = RunCli({"port", "--dry-run", "--driver", driver, config});
    QStringList lines;
    for (const QString& line : QString::fromStdString(outcome.out).split(u'\n')) {
        if (line.isEmpty()) {
            break;
        }
        lines << line.simplified();
    }
    return lines;
}

// The driver's load line that pimask-cli port writes.
QString LoadLineOfCli(const QString& driver, const QString& config) {
    const cli::Outcome outcome = RunCli({"port", "--dry-run", "--driver", driver, config});
    for (const QString& line : QString::fromStdString(outcome.out).split(u'\n')) {
        if (line.startsWith(QStringLiteral("+loadrt ") + driver + u' ')) {
            return line.mid(1);
        }
    }
    return {};
}

QString Note(const MainWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("标签143"))->text();
}

void ChooseDriver(MainWindow& window, const char* option) {
    window.findChild<QRadioButton*>(QString::fromUtf8(option))->click();
}

// Ctrl+P (or the button), then the chooser answered with `destination`.
void PortThroughChooser(MainWindow& window, const QString& destination, bool byKey) {
    if (byKey) {
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    } else {
        window.findChild<QAbstractButton*>(QStringLiteral("按钮117"))->click();
    }
    auto* chooser = window.findChild<QFileDialog*>(QStringLiteral("移植选择"));
    QVERIFY(chooser != nullptr && chooser->isVisible());
    chooser->selectFile(destination);
    static_cast<QDialog*>(chooser)->accept();  // QFileDialog hides its accept()
}

}  // namespace

class WindowPortTest : public QObject {
    Q_OBJECT

  private slots:
    // Opened, the configuration's port is in the cells and its wiring
    // table, pimask-cli port's, beside them; nothing is written.
    void openingShowsTheMappingAndTable() {
        QTemporaryDir dir;
        const QString config = CopyFixture(dir) + QStringLiteral("/mill.ini");
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChooseDriver(window, "单选框1");
        window.OpenFile(config);
        QVERIFY(window.findingsWindow() != nullptr);
        QCOMPARE(TableShown(window), TableOfCli(QStringLiteral("hal_pi_gpio"), config));
        // On the small panel too, the findings window is wholly on the screen.
        QVERIFY(window.screen()->availableGeometry().contains(
            window.findingsWindow()->frameGeometry()));
        // The cells hold the mapping: GPIO 4 an output, GPIO 24 an input.
        const Plan cells = PlanOfCells(window.form());
        QCOMPARE(cells[Index(PinTable[2])], Role::Output);
        QCOMPARE(cells[Index(PinTable[22])], Role::Input);
        QVERIFY2(Note(window).contains(QStringLiteral("移植  Port…")), qPrintable(Note(window)));
        // Another driver: its table, and "结果" writes the port's own load
        // line, invert= with it.
        ChooseDriver(window, "单选框2");
        QCOMPARE(TableShown(window), TableOfCli(QStringLiteral("hal_gpio"), config));
        window.findChild<QAbstractButton*>(QStringLiteral("按钮98"))->click();
        QCOMPARE(QString::fromStdString(window.form().Text(TextBox::Result)),
                 LoadLineOfCli(QStringLiteral("hal_gpio"), config));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("mill")});
    }

    // By keyboard: Tab runs from check's list into the table and out of
    // it to the window's next control, never from cell to cell.
    void tabRunsThroughTheTable() {
        QTemporaryDir dir;
        const QString config = CopyFixture(dir) + QStringLiteral("/mill.ini");
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OpenFile(config);
        FindingsWindow* findings = window.findingsWindow();
        QVERIFY(findings != nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), findings);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("发现列表"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("接线表"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget()->objectName() != QStringLiteral("接线表"),
                 "Tab stays in the table");
        QVERIFY(findings->isAncestorOf(QApplication::focusWidget()));
    }

    // Each driver through the chooser, by key and by button: the folder is
    // pimask-cli port's, byte for byte and mode for mode.
    void writesWhatTheCommandLineWrites_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("hal_pi_gpio, Ctrl+P") << "hal_pi_gpio"
                                             << "mill.ini" << true;
        QTest::newRow("hal_gpio, the button") << "hal_gpio"
                                              << "mill.ini" << false;
        QTest::newRow("hal_gpio, doublestep") << "hal_gpio"
                                              << "doublestep.ini" << true;
    }
    void writesWhatTheCommandLineWrites() {
        QFETCH(QString, driver);
        QFETCH(QString, ini);
        QFETCH(bool, byKey);
        QTemporaryDir dir;
        const QString config = CopyFixture(dir) + u'/' + ini;
        const QString byCli = dir.filePath(QStringLiteral("by-cli"));
        QVERIFY(RunCli({"port", "--driver", driver, "--out", byCli, config}).status <= 1);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(config);
        ChooseDriver(window, driver == "hal_gpio" ? "单选框2" : "单选框1");
        const QString byWindow = dir.filePath(QStringLiteral("by-window"));
        PortThroughChooser(window, byWindow, byKey);
        QVERIFY2(Note(window).startsWith(QStringLiteral("已移植  Ported to ") + byWindow),
                 qPrintable(Note(window)));
        QCOMPARE(Tree(byWindow), Tree(byCli));
        QCOMPARE(TableShown(window), TableOfCli(driver, config));
    }

    // A refusal: pimask-cli port's reason on the line below the title and
    // over the table, nothing written; the folder the chooser proposes is
    // pimask-cli port's default.
    void refusesWithTheReasonAndWritesNothing() {
        QTemporaryDir dir;
        const QString folder = CopyFixture(dir);
        const QString config = folder + QStringLiteral("/doublestep.ini");
        const cli::Outcome refused = RunCli({"port", "--driver", "hal_pi_gpio", config});
        QCOMPARE(refused.status, 2);
        const QString reason = QString::fromStdString(refused.err)
                                   .remove(QStringLiteral("pimask-cli: error: "))
                                   .trimmed();
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChooseDriver(window, "单选框1");
        const FormState before = window.form();
        window.OpenFile(config);
        QVERIFY2(Note(window).endsWith(reason), qPrintable(Note(window)));
        QCOMPARE(Difference(window, before), QString());  // no mapping to show
        // hal_gpio keeps the reset: its mapping fills the cells, and back.
        ChooseDriver(window, "单选框2");
        QCOMPARE(PlanOfCells(window.form())[Index(PinTable[2])], Role::Output);
        QVERIFY2(Note(window).contains(QStringLiteral("移植  Port…")), qPrintable(Note(window)));
        ChooseDriver(window, "单选框1");
        QVERIFY2(Note(window).endsWith(reason), qPrintable(Note(window)));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        auto* chooser = window.findChild<QFileDialog*>(QStringLiteral("移植选择"));
        QVERIFY(chooser != nullptr);
        QCOMPARE(chooser->selectedFiles(), QStringList{folder + QStringLiteral("-pi")});
        static_cast<QDialog*>(chooser)->accept();
        QCOMPARE(Note(window), QStringLiteral("未移植  Not ported: ") + reason);
        auto* status = window.findingsWindow()->findChild<QLabel*>(QStringLiteral("移植状态"));
        QCOMPARE(status->text(), Note(window));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("mill")});
    }

    // Over a folder that holds a file, and with no parallel-port
    // configuration read: the reason, and nothing changes.
    void refusesAFolderInUseAndNothingRead() {
        QTemporaryDir dir;
        const QString config = CopyFixture(dir) + QStringLiteral("/mill.ini");
        const QString taken = dir.filePath(QStringLiteral("taken"));
        QDir().mkpath(taken);
        QFile keep(taken + QStringLiteral("/keep"));
        QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("mine") == 4);
        keep.close();
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.WritePortTo(dir.filePath(QStringLiteral("never")));
        QVERIFY2(Note(window).startsWith(QStringLiteral("未移植  Not ported: no parallel-port")),
                 qPrintable(Note(window)));
        QVERIFY(window.findChild<QFileDialog*>(QStringLiteral("移植选择")) == nullptr);
        window.OpenFile(config);
        // The chooser opens a folder that exists rather than choose it:
        // the folder is given as its answer would give it.
        window.WritePortTo(taken);
        QVERIFY2(Note(window).contains(QStringLiteral("exists and is not an empty folder")),
                 qPrintable(Note(window)));
        QCOMPARE(QDir(taken).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("keep")});
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("never"))));
    }

    // A HAL text that loads hal_parport, pasted, has no folder to port:
    // the window says to open its file, and keeps what it had.
    void aPastedParportTextSaysToOpenTheFile() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const FormState before = window.form();
        window.ReadText(
            QStringLiteral("loadrt hal_parport cfg=0x378\nnet x parport.0.pin-02-out\n"));
        QVERIFY2(Note(window).contains(QStringLiteral("open its INI or HAL file")),
                 qPrintable(Note(window)));
        QCOMPARE(Difference(window, before), QString());
        QVERIFY(window.port() == nullptr);
    }
};

QTEST_MAIN(WindowPortTest)
#include "window_port_test.moc"
