// A pasted or dropped text goes into a box up to its first line break, by
// every way of pasting, and a line break never reaches the HAL line.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "widgets/edit_box.h"
#include "widgets/integer_edit_box.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

namespace {

// The first two ways read the clipboard; Drop carries its own mime data.
enum class Way { Shortcut, ContextMenu, Drop };

// Qt delivers drop events only during a drag: the test hands one over itself.
class DropTarget : public EditBox {
  public:
    using EditBox::dropEvent;
    using EditBox::EditBox;
};

// Hands the text to the box synchronously, so the caller can compare right after. Drop works only
// on a box made as a DropTarget. A failed QVERIFY ends this helper, not the test function that
// called it.
void Paste(EditBox& box, Way way, const QString& text) {
    switch (way) {
        case Way::Shortcut:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ContextMenu: {
            QGuiApplication::clipboard()->setText(text);
            QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2),
                                      box.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&box, &request);
            // The menu is looked up once sendEvent has returned, so the box has to open it without
            // blocking and as its own direct child; a menu run by exec() would hold the test at
            // the call above.
            auto* menu = box.findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(menu != nullptr);
            const QList<QAction*> entries = menu->actions();
            // The entry's text can go on after the translated label with a tab and the shortcut,
            // hence a comparison of the start only.
            const auto paste = std::find_if(entries.begin(), entries.end(), [](QAction* entry) {
                return entry->text().startsWith(QLineEdit::tr("&Paste"));
            });
            QVERIFY(paste != entries.end());
            (*paste)->trigger();
            // Triggering the action directly does not close the menu, and an open popup would keep
            // taking the input.
            menu->close();
            break;
        }
        case Way::Drop: {
            QMimeData dropped;
            dropped.setText(text);
            // Two pixels from the right edge lies behind the short text already there, so the drop
            // lands at its end: in a box 200 wide, x = 198 puts "12" after "x".
            QDropEvent drop(QPointF(box.width() - 2, 2), Qt::CopyAction, &dropped, Qt::LeftButton,
                            Qt::NoModifier);
            auto* target = dynamic_cast<DropTarget*>(&box);
            QVERIFY(target != nullptr);
            target->dropEvent(&drop);
            break;
        }
    }
}

}  // namespace

class EditBoxPasteTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    void textUpToTheFirstLineBreakIsTaken_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("taken");
        QTest::newRow("line feed") << "12\n34"
                                   << "12";
        QTest::newRow("CR LF") << "12\r\n34\r\n"
                               << "12";
        QTest::newRow("carriage return") << "12\r34"
                                         << "12";
        QTest::newRow("form feed, vertical tab") << "1\f2\v3"
                                                 << "1";
        QTest::newRow("next line") << "7\u00858"
                                   << "7";
        QTest::newRow("line separator") << "a\u2028b"
                                        << "a";
        QTest::newRow("paragraph separator") << "a\u2029b"
                                             << "a";
        // Tab and U+0001 are no line breaks and stay. The literal is split because \x would read
        // the following c as another hex digit.
        QTest::newRow("no line break: kept whole") << "a\tb\x01"
                                                      "c 引脚"
                                                   << "a\tb\x01"
                                                      "c 引脚";
        QTest::newRow("a break first: nothing") << "\n12"
                                                << "";
    }

    void textUpToTheFirstLineBreakIsTaken() {
        QFETCH(QString, pasted);
        QFETCH(QString, taken);
        // A new box for each way, holding x with the cursor behind it: a paste of 12, CR LF, 34
        // must give x12, and one that starts with a break must leave x alone.
        for (const Way way : {Way::Shortcut, Way::ContextMenu, Way::Drop}) {
            DropTarget box(EditBox::Border::Sunken, nullptr);
            box.resize(200, 24);
            box.setText("x");
            Paste(box, way, pasted);
            QCOMPARE(box.text(), "x" + taken);
        }
    }

    // As the line edit's own paste: text up to a break at its start still
    // replaces the selection; the integer filter does not touch pastes.
    void selectionIsReplacedEvenByNothing() {
        IntegerEditBox box(EditBox::Border::Sunken, nullptr);
        box.setText("123");
        box.selectAll();
        // Nothing stands before the break, yet the selected 123 must go; the second paste then
        // meets an empty box.
        Paste(box, Way::Shortcut, "\nabc");
        QCOMPARE(box.text(), "");
        Paste(box, Way::Shortcut, "a-b\r\nc");
        QCOMPARE(box.text(), "a-b");
    }

    // The user's case: two lines pasted into the dir decimal box give one
    // HAL line on the clipboard.
    void pastedLinesGiveOneHalLine() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        auto* decimal = Control<EditBox>(window, "十进制编辑框");
        // With the start text selected the paste replaces it, so the line says dir=12 and not 12
        // joined to what stood there.
        decimal->selectAll();
        Paste(*decimal, Way::Shortcut, "12\n34");
        Control<QPushButton>(window, "按钮98")->click();
        Control<QPushButton>(window, "按钮109")->click();
        QCOMPARE(clipboard.texts, std::vector<std::string>{"loadrt hal_pi_gpio dir=12 exclude=0"});
    }
};

QTEST_MAIN(EditBoxPasteTest)
#include "edit_box_paste_test.moc"
