// The lines the window writes for a configuration it opened, on the screen
// the test runs on: the file's plan gives the file's own line (its names,
// its modifiers, its order), the fitted plan gives exactly the first line
// of `pimask-cli fit`, and each reaches the clipboard in at most three
// clicks, none on a control that another window covers.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "cli/run.h"
#include "ui/application_font.h"
#include "ui/control_table.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

const QString kPlans = QStringLiteral(PIMASK_UI_FIXTURES "/plans/");

// The most clicks from the opened configuration to its line on the clipboard.
constexpr int kMostClicks = 3;

// fit's first line for the file, as pimask-cli prints it.
QString FitLine(const QString& path) {
    const cli::Outcome outcome = cli::RunCli({"fit", path.toStdString()});
    if (outcome.status != 0) {
        return QStringLiteral("fit failed: ") + QString::fromStdString(outcome.err);
    }
    return QString::fromStdString(outcome.out.substr(0, outcome.out.find('\n')));
}

// Clicks a control as a user would, where one can: it is shown, enabled,
// on the screen and, in the main window, not under the findings window; an
// option on its round mark, which takes the click whatever its caption's
// length. Counts the click; returns why it could not be made, or nothing.
QString Press(const MainWindow& window, QAbstractButton* control, int& clicks) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
        return QStringLiteral("no such control to click");
    }
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    if (!window.screen()->availableGeometry().contains(onScreen)) {
        return control->objectName() + QStringLiteral(" is off the screen");
    }
    const FindingsWindow* findings = window.findingsWindow();
    if (control->window() == &window && findings != nullptr && findings->isVisible() &&
        findings->frameGeometry().intersects(onScreen)) {
        return control->objectName() + QStringLiteral(" is under the findings window");
    }
    const int half = control->height() / 2;
    const QPoint where = qobject_cast<QRadioButton*>(control) != nullptr ? QPoint(half, half)
                                                                         : control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, {}, where);
    ++clicks;
    return {};
}

QAbstractButton* Button(const QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(QString::fromUtf8(name));
}

// "复制": the main window's, or the findings window's where that covers it.
QAbstractButton* CopyButton(const MainWindow& window) {
    QAbstractButton* copy = Button(window, "按钮109");
    const FindingsWindow* findings = window.findingsWindow();
    const QRect onScreen(copy->mapToGlobal(QPoint(0, 0)), copy->size());
    if (findings != nullptr && findings->isVisible() &&
        findings->frameGeometry().intersects(onScreen)) {
        return Button(*findings, "检查复制按钮");
    }
    return copy;
}

QString Result(const MainWindow& window) {
    return QString::fromStdString(window.form().Text(TextBox::Result));
}

}  // namespace

class WindowPlansTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    // One row per configuration of own-lines.tsv, which the end-to-end
    // test of the same clicks reads too.
    void linesOfBothPlans_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ownLine");
        QFile table(kPlans + "own-lines.tsv");
        QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#')) {
                continue;
            }
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 2);
            QTest::newRow(qPrintable(fields[0])) << fields[0] << fields[1];
            ++rows;
        }
        QVERIFY(rows > 0);
    }
    void linesOfBothPlans() {
        QFETCH(QString, file);
        QFETCH(QString, ownLine);
        const QString path = kPlans + file;
        const QString fitLine = FitLine(path);
        QVERIFY2(fitLine.startsWith(QStringLiteral("loadrt ")), qPrintable(fitLine));
        QVERIFY2(fitLine != ownLine, "the table wants a file whose plan fit changes");

        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(path);
        const FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr) {
            QFAIL("no findings window");
        }
        QTRY_VERIFY(findings->isVisible());
        auto* filePlan = findings->findChild<QRadioButton*>(QStringLiteral("文件方案"));
        auto* fittedPlan = findings->findChild<QRadioButton*>(QStringLiteral("适配方案"));
        if (filePlan == nullptr || fittedPlan == nullptr) {
            QFAIL("no plan options");
        }

        // The file's plan is shown first, its line in the result box.
        QVERIFY(filePlan->isChecked());
        QCOMPARE(Result(window), ownLine);
        int clicks = 0;
        QCOMPARE(Press(window, CopyButton(window), clicks), QString());
        QCOMPARE(clipboard.texts.back(), ownLine.toStdString());
        QVERIFY(clicks <= kMostClicks);

        clicks = 0;
        QCOMPARE(Press(window, fittedPlan, clicks), QString());
        QCOMPARE(Result(window), fitLine);
        QCOMPARE(Press(window, CopyButton(window), clicks), QString());
        QCOMPARE(clipboard.texts.back(), fitLine.toStdString());
        QVERIFY2(clicks <= kMostClicks, qPrintable(QString::number(clicks)));
        // "结果" pressed again writes the same line.
        Button(window, "按钮98")->click();
        QCOMPARE(Result(window), fitLine);

        // Back to the file's plan: its own line again.
        clicks = 0;
        QCOMPARE(Press(window, filePlan, clicks), QString());
        QCOMPARE(Result(window), ownLine);
        Button(window, "按钮98")->click();
        QCOMPARE(Result(window), ownLine);
    }

    // By keys alone: from the list the findings window opens with, Tab to
    // the file's plan, Down to the fitted one, Ctrl+C copies its line.
    void fittedLineCopiedByKeys() {
        const QString path = kPlans + "invert.hal";
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(path);
        FindingsWindow* findings = window.findingsWindow();
        if (findings == nullptr) {
            QFAIL("no findings window");
        }
        QTRY_COMPARE(QApplication::activeWindow(), findings);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::NoModifier},
              std::pair{Qt::Key_C, Qt::ControlModifier}}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
        QCOMPARE(clipboard.texts, std::vector<std::string>{FitLine(path).toStdString()});
    }

    // What the window shows of the user's text is escaped as pimask-cli
    // escapes it: the line read, the driver's refusal of it, fit's error.
    void userTextsShownEscaped() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto note = [&window] { return Control<QLabel>(window, kReadingNote)->text(); };
        window.ReadText(QStringLiteral("loadrt hal_gpio outputs=GPIO17 invert=GPIO17\u200b"));
        QVERIFY2(note().contains(QStringLiteral("invert=GPIO17\\u200b")), qPrintable(note()));
        window.ReadText(QStringLiteral("loadrt hal_pi_gpio dir=1\u202e0"));
        QVERIFY2(note().contains(QStringLiteral("refuses loadrt hal_pi_gpio dir=1\\u202e0")),
                 qPrintable(note()));
        QVERIFY(!note().contains(QChar(0x202e)));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("both\u00a0ways.hal"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "loadrt hal_pi_gpio\nnet a hal_pi_gpio.pin-11-out\nnet b hal_pi_gpio.pin-11-in\n");
        file.close();
        window.OpenFile(path);
        if (window.findingsWindow() == nullptr) {
            QFAIL("no findings window");
        }
        auto* fittedPlan =
            window.findingsWindow()->findChild<QRadioButton*>(QStringLiteral("适配方案"));
        if (fittedPlan == nullptr) {
            QFAIL("no fitted plan option");
        }
        QVERIFY(!fittedPlan->isEnabled());
        QVERIFY2(fittedPlan->text().contains(QStringLiteral("both\\u00a0ways.hal")),
                 qPrintable(fittedPlan->text()));
    }

    // A plan changed in the cells after reading keeps the read line's names
    // and, for the lines still in use, its modifiers.
    void changedPlanKeepsNamesAndModifiers() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(kPlans + "pi4-reset.hal");
        // GPIO 6 (SPI_SCLK is GPIO 11) made unused: "不用" under GPIO 6.
        const PinColumn& gpio6 = PinTable[4];
        QCOMPARE(gpio6.gpio, 6);
        RunCommand({CommandKind::MarkUnused, gpio6.columnIndex}, window.form(), clipboard);
        Button(window, "按钮98")->click();
        QCOMPARE(
            Result(window),
            QStringLiteral("loadrt hal_gpio inputs=SPI_CE1_N,SPI_CE0_N,GPIO12,GPIO13,GPIO25 "
                           "outputs=GPIO5,SPI_MISO,SPI_MOSI,SPI_SCLK reset=SPI_MISO,SPI_SCLK"));
    }
};

QTEST_MAIN(WindowPlansTest)
#include "window_plans_test.moc"
