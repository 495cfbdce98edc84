// The keyboard: the integer filter of the decimal boxes, Esc, Enter, the
// Tab order through the 171 focus stops of the layout and the driver choice,
// and the arrow keys within that choice.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/object_names.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

// Empties a box the way a command would, so typing starts from nothing.
void Clear(MainWindow& window, const QString& name) {
    for (const TextBox box : kTextBoxes) {
        if (Name(BoxName(box)) == name) {
            window.form().SetText(box, "");
        }
    }
    for (const PinColumn& column : PinTable) {
        if (Name(CellName(Section::Dir, column)) == name) {
            window.form().SetCellText(Section::Dir, column, "");
        }
    }
}

// The box's text as FormState holds it, to check that the box and the
// state agree after typing.
QString StateText(const MainWindow& window, const QString& name) {
    for (const TextBox box : kTextBoxes) {
        if (Name(BoxName(box)) == name) {
            return QString::fromStdString(window.form().Text(box));
        }
    }
    for (const PinColumn& column : PinTable) {
        if (Name(CellName(Section::Dir, column)) == name) {
            return QString::fromStdString(window.form().CellText(Section::Dir, column));
        }
    }
    return {};
}

// Where each focus stop belongs: the dir section above the first separator,
// the exclude section above the second, then the result row; the set-all
// buttons form a group of their own wherever they stand.
int GroupOf(const QWidget* stop, const QWidget& window) {
    static const QSet<QString> setAll{"按钮110", "按钮111", "按钮112", "按钮113"};
    static const QSet<QString> reading{"按钮114", "按钮115", "按钮116", "按钮117"};
    if (setAll.contains(stop->objectName())) {
        return 3;
    }
    if (reading.contains(stop->objectName())) {
        return 4;  // opening a file, reading the clipboard, the sheet and the port come last
    }
    const int y = stop->mapTo(&window, QPoint(0, 0)).y();
    return y < 288 ? 0 : y < 560 ? 1 : 2;
}

}  // namespace

class WindowKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    void typedCharactersAreFiltered_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("dir decimal") << "十进制编辑框"
                                     << "12a-3"
                                     << "12-3";
        QTest::newRow("exclude decimal") << "十进制编辑框1"
                                         << "12a-3"
                                         << "12-3";
        QTest::newRow("decimal, blanks and signs") << "十进制编辑框"
                                                   << "5 +.,-x9"
                                                   << "5-9";
        QTest::newRow("decimal, full-width digit") << "十进制编辑框"
                                                   << "1２3"
                                                   << "13";
        QTest::newRow("binary") << "二进制编辑框"
                                << "12a-3"
                                << "12a-3";
        QTest::newRow("pin cell") << "编辑框7"
                                  << "12a-3"
                                  << "12a-3";
        QTest::newRow("result") << "编辑框53"
                                << "12a-3"
                                << "12a-3";
    }

    void typedCharactersAreFiltered() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MainWindow window(clipboard_);
        Clear(window, box);
        auto* edit = window.findChild<QLineEdit*>(box);
        Type(edit, typed);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(StateText(window, box), kept);
    }

    // Text committed by an input method counts as typed.
    void committedTextIsFiltered_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("kept");
        QTest::newRow("dir decimal") << "十进制编辑框"
                                     << "7-";
        QTest::newRow("binary") << "二进制编辑框"
                                << "7a八-";
    }

    void committedTextIsFiltered() {
        QFETCH(QString, box);
        QFETCH(QString, kept);
        MainWindow window(clipboard_);
        Clear(window, box);
        auto* edit = window.findChild<QLineEdit*>(box);
        QInputMethodEvent commit;
        commit.setCommitString("7a八-");
        QApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(StateText(window, box), kept);
    }

    // Editing keys and shortcuts still work in a filtered box, and pasted
    // text is not filtered.
    void editingKeysAndPastePassTheFilter() {
        MainWindow window(clipboard_);
        auto* edit = Control<QLineEdit>(window, "十进制编辑框1");
        Type(edit, "45");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), "04");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText("abc");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), "abc");
        QCOMPARE(window.form().Text(TextBox::ExcludeDecimal), "abc");
    }

    void escapeClosesTheWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("pin cell") << "编辑框30";
        QTest::newRow("result box") << "编辑框53";
        QTest::newRow("decimal box") << "十进制编辑框";
        QTest::newRow("button") << "按钮1";
    }

    void escapeClosesTheWindow() {
        QFETCH(QString, focus);
        MainWindow window(clipboard_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* control = window.findChild<QWidget*>(focus);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Enter and Return on every focus stop run no command and choose no driver.
    void enterRunsNoCommand() {
        MainWindow window(clipboard_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QList<QWidget*> stops;
        for (QWidget* button : window.findChildren<QPushButton*>()) {
            stops << button;
        }
        for (QWidget* box : window.findChildren<QLineEdit*>()) {
            stops << box;
        }
        for (QWidget* option : window.findChildren<QRadioButton*>()) {
            stops << option;
        }
        for (QWidget* stop : stops) {
            stop->setFocus();
            QTest::keyClick(stop, Qt::Key_Return);
            QTest::keyClick(stop, Qt::Key_Enter);
        }
        QVERIFY(window.form() == FormState());
        QVERIFY(clipboard_.texts.empty());
        QCOMPARE(window.driver(), drivers::Driver::PiGpio);
        QVERIFY(window.isVisible());
    }

    // Tab visits every button and edit box once, and the driver choice at
    // its chosen option, in four groups, and wraps; Shift+Tab visits them
    // in the opposite order.
    void tabRunsThroughEveryStopInGroups() {
        MainWindow window(clipboard_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* first = Control(window, "十进制编辑框");
        first->setFocus();
        // The two driver options are one stop; then the two reading buttons,
        // the wiring sheet's and the port's.
        constexpr int kStops = 171 + 1 + 4;
        QList<QWidget*> forwards;
        for (int i = 0; i < kStops; ++i) {
            forwards << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), first);

        QSet<QWidget*> expected;
        for (QWidget* button : window.findChildren<QPushButton*>()) {
            expected << button;
        }
        for (QWidget* box : window.findChildren<QLineEdit*>()) {
            expected << box;
        }
        expected << Control(window, "单选框1");  // hal_pi_gpio, chosen at start
        QCOMPARE(QSet<QWidget*>(forwards.begin(), forwards.end()), expected);

        int group = 0;
        for (const QWidget* stop : forwards) {
            const int stopGroup = GroupOf(stop, window);
            QVERIFY2(stopGroup == group || stopGroup == group + 1, qPrintable(stop->objectName()));
            group = stopGroup;
        }
        QCOMPARE(group, 4);

        QList<QWidget*> backwards;
        for (int i = 0; i < kStops; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backwards.prepend(QApplication::focusWidget());
        }
        QCOMPARE(backwards, forwards);
    }

    // Within the driver choice the arrow keys choose, and Tab then enters
    // it at the option chosen.
    void arrowKeysChooseTheDriver() {
        MainWindow window(clipboard_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* piGpio = Control<QRadioButton>(window, "单选框1");
        auto* gpio = Control<QRadioButton>(window, "单选框2");
        piGpio->setFocus();
        QTest::keyClick(piGpio, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), gpio);
        QVERIFY(gpio->isChecked() && !piGpio->isChecked());
        QCOMPARE(window.driver(), drivers::Driver::Gpio);
        QTest::keyClick(gpio, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), gpio);
        QTest::keyClick(gpio, Qt::Key_Up);
        QCOMPARE(window.driver(), drivers::Driver::PiGpio);
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
