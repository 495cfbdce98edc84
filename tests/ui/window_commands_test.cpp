// What the window's buttons do: each runs its command on FormState, and the
// window shows every write at once. Typing goes the other way.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "core/commands.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/qt_clipboard.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

Q_DECLARE_METATYPE(pimask::Command)

namespace {

// The per-pin command of a button, read off where it stands: its row gives
// the command, its x the column (the exclude section's buttons stand 8
// pixels left of their cells). Kind stays BuildResult for other buttons.
Command PerPinCommandAt(const QRect& place) {
    struct RowCommand {
        int y;
        int firstX;
        CommandKind kind;
    };
    constexpr RowCommand rows[] = {{136, 88, CommandKind::MarkOutput},
                                   {200, 88, CommandKind::MarkInput},
                                   {392, 80, CommandKind::MarkUnused},
                                   {464, 80, CommandKind::MarkUsed}};
    for (const RowCommand& row : rows) {
        const int offset = place.x() - row.firstX;
        if (place.y() == row.y && offset >= 0 && offset % 40 == 0) {
            return {row.kind, offset / 40};
        }
    }
    return {CommandKind::BuildResult};
}

bool IsPerPin(const Command& command) {
    return command.kind == CommandKind::MarkOutput || command.kind == CommandKind::MarkInput ||
           command.kind == CommandKind::MarkUsed || command.kind == CommandKind::MarkUnused;
}

}  // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    // Every per-pin button, from a state where each box holds a text no
    // command writes: after the click the window must equal a FormState
    // on which the button's command ran, so any stray write shows.
    void perPinButtonsChangeExactlyTheirColumn() {
        MainWindow window(clipboard_);
        int perPinButtons = 0;
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            const Command command = PerPinCommandAt(button->geometry());
            if (!IsPerPin(command)) {
                continue;
            }
            ++perPinButtons;
            FormState expected;
            Scramble(expected);
            Scramble(window.form());
            RunCommand(command, expected, clipboard_);
            QTest::mouseClick(button, Qt::LeftButton);
            const QString difference = Difference(window, expected);
            QVERIFY2(difference.isEmpty(), qPrintable(button->objectName() + ": " + difference));
            QVERIFY(window.form() == expected);
        }
        QCOMPARE(perPinButtons, 104);
    }

    void buttonsRunTheirCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Command>("command");
        using K = CommandKind;
        // Per-pin buttons whose names do not follow their column.
        QTest::newRow("fifth 不用 is GPIO 6") << "按钮62" << Command{K::MarkUnused, 4};
        QTest::newRow("leftmost 使用 is GPIO 2") << "按钮79" << Command{K::MarkUsed, 0};
        QTest::newRow("按钮108 is GPIO 18") << "按钮108" << Command{K::MarkUsed, 16};
        QTest::newRow("ninth 输出 is GPIO 10") << "按钮9" << Command{K::MarkOutput, 8};
        QTest::newRow("按钮83 is GPIO 5") << "按钮83" << Command{K::MarkUsed, 3};
        QTest::newRow("rightmost 不用 is GPIO 27") << "按钮80" << Command{K::MarkUnused, 25};
        // Row, conversion and result buttons.
        QTest::newRow("dir all 1")
            << "按钮110" << Command{K::Fill, 0, Section::Dir, FillValue::One};
        QTest::newRow("dir all 0")
            << "按钮111" << Command{K::Fill, 0, Section::Dir, FillValue::Zero};
        QTest::newRow("exclude all 1")
            << "按钮112" << Command{K::Fill, 0, Section::Exclude, FillValue::One};
        QTest::newRow("exclude all 0")
            << "按钮113" << Command{K::Fill, 0, Section::Exclude, FillValue::Zero};
        QTest::newRow("dir binary") << "按钮53" << Command{K::BuildBinary, 0, Section::Dir};
        QTest::newRow("exclude binary") << "按钮54" << Command{K::BuildBinary, 0, Section::Exclude};
        QTest::newRow("dir decimal") << "二到十按钮" << Command{K::BuildDecimal, 0, Section::Dir};
        QTest::newRow("exclude decimal")
            << "二到十按钮1" << Command{K::BuildDecimal, 0, Section::Exclude};
        QTest::newRow("result") << "按钮98" << Command{K::BuildResult};
    }

    void buttonsRunTheirCommand() {
        QFETCH(QString, button);
        QFETCH(Command, command);
        MainWindow window(clipboard_);
        // Cells of 0 and 1 give the conversions something to work on.
        FormState expected;
        Scramble(expected);
        Scramble(window.form());
        for (FormState* form : {&expected, &window.form()}) {
            form->SetCellText(Section::Dir, *ColumnByGpio(17), "1");
            form->SetCellText(Section::Exclude, *ColumnByGpio(4), "0");
            form->SetText(TextBox::DirBinary, "101");
            form->SetText(TextBox::ExcludeBinary, "11111111111111111111111111111111");
        }
        RunCommand(command, expected, clipboard_);
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        const QString difference = Difference(window, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The copy button replaces whatever the clipboard held with the result
    // box's text as the one plain-text item.
    void copyPutsTheResultTextOnTheClipboard() {
        QtClipboard desktop;
        MainWindow window(desktop);
        auto* previous = new QMimeData;
        previous->setHtml("<b>old</b>");
        previous->setText("old");
        QGuiApplication::clipboard()->setMimeData(previous);
        QTest::mouseClick(Control<QPushButton>(window, "按钮98"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(window, "按钮109"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), "loadrt hal_pi_gpio dir=0 exclude=0");
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    void copyTakesTheResultBoxAsTyped() {
        QtClipboard desktop;
        MainWindow window(desktop);
        Type(Control(window, "编辑框53"), "引脚 dir=7");
        QTest::mouseClick(Control<QPushButton>(window, "按钮109"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), "引脚 dir=7");
    }

    // Typing is written into FormState, and the echo of that write leaves
    // the cursor where the user is typing.
    void typingBecomesTheBoxText() {
        MainWindow window(clipboard_);
        const PinColumn& gpio9 = *ColumnByGpio(9);
        auto* cell = Control<QLineEdit>(window, gpio9.exclusionCell);
        Type(cell, "23");
        cell->setCursorPosition(1);
        QTest::keyClick(cell, 'x');
        QCOMPARE(window.form().CellText(Section::Exclude, gpio9), "1x23");
        QCOMPARE(cell->cursorPosition(), 2);
        auto* result = Control<QLineEdit>(window, "编辑框53");
        Type(result, "é€");
        QCOMPARE(window.form().Text(TextBox::Result), "é€");
    }

    // A cell far longer than any default limit stays whole, on the way in,
    // through typing and through the binary button.
    void longCellSurvivesTheBinaryButton() {
        MainWindow window(clipboard_);
        const std::string longText(40000, '1');
        window.form().SetCellText(Section::Dir, ColumnByIndex(0), longText);
        auto* cell = Control<QLineEdit>(window, "编辑框1");
        QCOMPARE(cell->text().size(), 40000);
        QTest::mouseClick(Control<QPushButton>(window, "按钮53"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(window, "二进制编辑框")->text().size(), 40000 + 25);
        QCOMPARE(window.form().Text(TextBox::DirBinary), std::string(25, '0') + longText);
        QTest::keyClick(cell, '0');
        QCOMPARE(window.form().CellText(Section::Dir, ColumnByIndex(0)), longText + "0");
    }

    // Only buttons and the picture 图片框1 react to the mouse, and the
    // picture's handler changes nothing.
    void clicksOutsideButtonsChangeNothing_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"图片框1", "图片框2", "标签1", "标签6", "分组框1", "外形框1"}) {
            QTest::newRow(name) << QString::fromUtf8(name);
        }
    }

    void clicksOutsideButtonsChangeNothing() {
        QFETCH(QString, control);
        MainWindow window(clipboard_);
        QTest::mouseClick(window.findChild<QWidget*>(control), Qt::LeftButton);
        QVERIFY(window.form() == FormState());
        QVERIFY(clipboard_.texts.empty());
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
