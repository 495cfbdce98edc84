// The window as it opens: its own properties, every control's place, font
// and look, and the start texts and colours.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "widgets/link_label.h"
#include "widgets/picture_box.h"
#include "widgets/separator_bar.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

namespace {

// Tells whether a widget is of the class a table row's kind stands for. qobject_cast also accepts
// subclasses, so the broad kinds must rule out the narrower ones: a plain Label must be neither a
// LinkLabel nor a PictureBox, or a row of the wrong kind would pass.
bool HasKind(const QWidget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return qobject_cast<const QLabel*>(widget) != nullptr &&
                   qobject_cast<const LinkLabel*>(widget) == nullptr &&
                   qobject_cast<const PictureBox*>(widget) == nullptr;
        case ControlKind::Button:
            return qobject_cast<const QPushButton*>(widget) != nullptr;
        case ControlKind::EditBox:
            return qobject_cast<const QLineEdit*>(widget) != nullptr;
        case ControlKind::GroupBox:
            // QLabel derives from QFrame, so the QFrame cast alone would take every label for a
            // group box.
            return qobject_cast<const QFrame*>(widget) != nullptr &&
                   qobject_cast<const QLabel*>(widget) == nullptr;
        case ControlKind::SeparatorBar:
            return qobject_cast<const SeparatorBar*>(widget) != nullptr;
        case ControlKind::PictureBox:
            return qobject_cast<const PictureBox*>(widget) != nullptr;
        case ControlKind::LinkLabel:
            return qobject_cast<const LinkLabel*>(widget) != nullptr;
        case ControlKind::OptionButton:
            return qobject_cast<const QRadioButton*>(widget) != nullptr;
    }
    // Reached only by a value that no case names. The switch has no default, so a kind added
    // without a case ends here and fails the check of its row.
    return false;
}

// The colour a control writes its text in. An edit box takes it from the Text role of its palette,
// a label from WindowText, so asking one role for both would miss the red of the result box or of
// a label.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(
        qobject_cast<const QLineEdit*>(widget) != nullptr ? QPalette::Text : QPalette::WindowText);
}

}  // namespace

// Two kinds of check complete each other: one goes through ControlTable() and compares each row
// with its widget, the other holds places, fonts and colours written out here, so that an error in
// the table itself shows too. Each test builds its own MainWindow and reads it without showing it;
// where pixels count, grab() renders the control.
class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs this before the other slots, so the font is in place before the first window is
    // built. The family name is kept for the comparison in everyControlSitsWhereItsRowPutsIt.
    void initTestCase() { family_ = UseEmbeddedFont(); }

    void windowHasItsCaptionSizeAndFrame() {
        MainWindow window(clipboard_);
        QCOMPARE(window.windowTitle(), "Tolvane" + QString(14, ' ') + "Raspberry pi LinuxCNC");
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window.minimumSize(), QSize(1128, 648));
        QCOMPARE(window.maximumSize(), QSize(1128, 648));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
        for (const Qt::WindowType hint :
             {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowCloseButtonHint}) {
            QVERIFY(flags & hint);
        }
        QVERIFY(!window.windowIcon().isNull());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The position centres an area of 1135 x 681, which is 7 wider and 33 higher than the
        // window's own 1128 x 648. On a 1920 x 1080 screen that gives (392, 199), as integer
        // division drops the halves.
        QCOMPARE(window.pos(), QPoint((screen.width() - 1135) / 2, (screen.height() - 681) / 2));
    }

    void windowOpensWithTheStartState() {
        MainWindow window(clipboard_);
        // The state and the controls are compared separately: the form could hold the right values
        // while a box or button still shows something else.
        QCOMPARE(window.form(), FormState());
        const QString difference = Difference(window, FormState());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each row of the control table becomes one widget of its kind, at its
    // place in its parent, with its font, inside the client area.
    void everyControlSitsWhereItsRowPutsIt() {
        MainWindow window(clipboard_);
        const QRect client(0, 0, kClientWidth, kClientHeight);
        for (const ControlRow& control : ControlTable()) {
            const QString name = Name(control.name);
            const QWidget* widget = Control(window, control.name);
            QVERIFY2(widget != nullptr, qPrintable(name));
            QVERIFY2(HasKind(widget, control.kind), qPrintable(name));
            // geometry() is relative to the parent, as are the table's x and y, so a box inside a
            // group box has small coordinates such as 6, 15.
            QCOMPARE(widget->geometry(),
                     QRect(control.x, control.y, control.width, control.height));
            // A control that sits directly in the window has an empty parent in its row, so the
            // window is mapped to an empty string and not to its object name.
            const QString parent = widget->parentWidget() == &window
                                       ? QString()
                                       : widget->parentWidget()->objectName();
            QCOMPARE(parent, Name(control.parent));
            // The place has to be mapped to the window first, as a nested control's own geometry
            // says nothing about where it lies in the client area.
            const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            QVERIFY2(client.contains(inWindow), qPrintable(name));
            QCOMPARE(widget->font().family(), family_);
            // A pixel size of 0 in the row means that the control sets no font of its own, so its
            // whole font must equal the application's.
            if (control.font.pixelSize > 0) {
                QCOMPARE(widget->font().pixelSize(), control.font.pixelSize);
                QCOMPARE(widget->font().bold(), control.font.bold);
                QCOMPARE(widget->font().italic(), control.font.italic);
            } else {
                QCOMPARE(widget->font(), QApplication::font());
            }
        }
    }

    // The walk through the table cannot notice a widget that has no row; these totals can.
    // findChildren searches at every depth and counts subclasses too, so the QLabel total includes
    // the link labels and picture boxes.
    void windowHoldsEachKindInItsNumber() {
        MainWindow window(clipboard_);
        // The layout's 114, the two that read a file or the clipboard, the
        // one that shows the wiring sheet and the one that writes a port.
        QCOMPARE(window.findChildren<QPushButton*>().size(), 114 + 4);
        QCOMPARE(window.findChildren<QLineEdit*>().size(), 57);
        QCOMPARE(window.findChildren<LinkLabel*>().size(), 2);
        QCOMPARE(window.findChildren<PictureBox*>().size(), 2);
        QCOMPARE(window.findChildren<SeparatorBar*>().size(), 2);
        QCOMPARE(window.findChildren<QRadioButton*>().size(), 2);
        // The layout's 125, the link and picture labels, the driver choice's
        // caption and the line that says what was read.
        QCOMPARE(window.findChildren<QLabel*>().size(), 125 + 2 + 2 + 1 + 1);
    }

    // Places, fonts and colours read off the layout, independent of how the
    // tables are written: first and last columns, the uneven label steps,
    // the exclude section's offsets, and controls that differ from their
    // dir-section twin.
    void controlsStandWhereTheLayoutSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("pixelSize");  // 0: the default font
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        const QColor black(0, 0, 0);
        const QColor red(255, 0, 0);
        // The control's name serves twice, as the tag QtTest prints for the row and as the name to
        // look up.
        const auto row = [](const char* name, QRect place, int size, bool bold, bool italic,
                            QColor colour, const QString& text) {
            QTest::newRow(name) << QString::fromUtf8(name) << place << size << bold << italic
                                << colour << text;
        };
        row("标签1", {296, 16, 528, 32}, 21, true, false, QColor(0, 136, 255),
            "LinuxCNC在树莓派上运行GPIO脚二进制转十进制计算");
        row("标签32", {8, 48, 96, 24}, 20, true, true, red, "dir计算：");
        row("标签6", {96, 80, 24, 24}, 19, true, false, black, "2");
        row("标签13", {376, 80, 24, 24}, 19, true, false, black, "9");
        // The label of 10 stands 32 pixels right of that of 9, at 408. In the exclude section the
        // label of 10 stands at 400.
        row("标签14", {408, 80, 24, 24}, 19, true, false, black, "10");
        row("标签71", {1088, 104, 24, 24}, 19, true, false, black, "13");
        row("按钮1", {88, 136, 32, 32}, 0, false, false, black, "输出");
        row("编辑框1", {88, 176, 24, 20}, 0, false, false, black, "0");
        row("按钮52", {1088, 200, 32, 32}, 0, false, false, black, "输入");
        row("标签48", {88, 240, 208, 32}, 16, true, false, QColor(144, 0, 255),
            "输出为1  Output is 1");
        // The place is relative to the group box around the edit box. Its exclude twin below lies
        // one pixel lower, at 16.
        row("十进制编辑框", {6, 15, 192, 22}, 0, false, false, black, "0");
        row("标签141", {88, 336, 24, 24}, 19, true, false, black, "2");
        row("标签133", {400, 336, 24, 24}, 19, true, false, black, "10");
        row("标签115", {88, 360, 24, 24}, 19, true, false, black, "3");
        // This button starts at 80, 8 pixels left of 按钮1 in the dir section, while the edit boxes
        // of both sections start at 88.
        row("按钮55", {80, 392, 32, 32}, 0, false, false, black, "不用");
        row("编辑框52", {88, 432, 24, 20}, 0, false, false, black, "1");
        row("编辑框27", {1088, 432, 24, 20}, 0, false, false, black, "1");
        // It lies 264 pixels below 按钮52, whereas the upper row of buttons is only 256 pixels apart
        // between the sections (136 and 392).
        row("按钮99", {1080, 464, 32, 32}, 0, false, false, black, "使用");
        row("标签44", {0, 416, 80, 24}, 10, false, false, black, "1 means dont use");
        row("标签49", {96, 512, 184, 32}, 16, true, false, QColor(144, 0, 255),
            "使用为0   Use is 0");
        row("十进制编辑框1", {6, 16, 192, 22}, 0, false, false, black, "0");
        row("按钮54", {558, 517, 72, 32}, 12, true, false, black, "二进制");
        row("标签40", {408, 568, 312, 24}, 14, true, false, black,
            "把loadrt hal_parport cfg=\"0 out\"替换为：");
        row("编辑框53", {328, 592, 512, 40}, 16, true, false, red, "");
        row("标签41", {960, 616, 64, 24}, 0, false, false, black, "2023.11.20");
    }

    void controlsStandWhereTheLayoutSays() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        MainWindow window(clipboard_);
        const QWidget* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), place);
        // QFont::pixelSize() returns -1 for a font whose size was set in points, which is what a
        // row with size 0 expects of the default font.
        QCOMPARE(widget->font().pixelSize(), pixelSize > 0 ? pixelSize : -1);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->font().italic(), italic);
        QCOMPARE(TextColour(widget), colour);
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QPushButton*>(widget);
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        // The casts are tried in turn and the edit box is the last resort, so a row may name only
        // a label, a button or an edit box; for another kind box would be null.
        QCOMPARE(label ? label->text() : button ? button->text() : box->text(), text);
    }

    void controlsBehaveAsTheirKind() {
        MainWindow window(clipboard_);
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            // A QPushButton with either property set is pressed by Enter while it has the focus.
            // Both must be off for Enter to run no command.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }
        for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
            QVERIFY(box->focusPolicy() & Qt::TabFocus);
            const bool centred = box->parentWidget() != &window;  // the four boxes in group boxes
            // The mask drops the vertical part of the alignment, which would otherwise make the
            // comparison fail.
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask,
                     centred ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        for (const QFrame* frame : window.findChildren<QFrame*>(QRegularExpression("^分组框"))) {
            QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
            QCOMPARE(frame->frameShape(), QFrame::Box);
            QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        }
    }

    // The style keeps one drawn button per size, state and palette: where
    // the desktop sets no palette, the buttons share the window's, so that
    // the first paint draws one button of each size, not each button anew
    // (a palette set on the window would give every control a copy).
    void buttonsShareOnePalette() {
        MainWindow window(clipboard_);
        const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
        // An empty list would let the loop pass without checking anything.
        QVERIFY(!buttons.isEmpty());
        for (const QPushButton* button : buttons) {
            // Equal colours are not enough here: the cache key matches only while the palettes
            // share the same data, and a button with its own altered copy gets another key.
            QVERIFY2(button->palette().cacheKey() == buttons.front()->palette().cacheKey(),
                     qPrintable(button->objectName()));
        }
    }

    // A 3-pixel line centred on the top edge leaves two rows of it inside.
    void separatorBarDrawsItsLineOnTheTopEdge() {
        MainWindow window(clipboard_);
        // The line covers rows -1, 0 and 1. Row -1 falls outside the widget, so the picture shows
        // black in rows 0 and 1 and the window's background from row 2.
        const QImage strip = Control(window, "外形框1")->grab().toImage();
        const int middle = strip.width() / 2;
        QCOMPARE(strip.pixelColor(middle, 0), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(middle, 1), QColor(Qt::black));
        // The last column is checked as well, so a line that stops short of the right end fails.
        QCOMPARE(strip.pixelColor(strip.width() - 1, 1), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(middle, 2), window.palette().color(QPalette::Window));
    }

    void picturesShowAtNaturalSizeFromTheTopLeft_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("natural");
        QTest::newRow("LinuxCNC logo") << "图片框2" << QSize(64, 59);
        QTest::newRow("Raspberry Pi logo") << "图片框1" << QSize(57, 69);
    }

    void picturesShowAtNaturalSizeFromTheTopLeft() {
        QFETCH(QString, name);
        QFETCH(QSize, natural);
        MainWindow window(clipboard_);
        const auto* picture = window.findChild<PictureBox*>(name);
        QVERIFY(picture != nullptr);
        // QPixmap::size() counts device pixels, so it equals the natural size only on a screen
        // with a ratio of 1.
        QCOMPARE(picture->pixmap().size(), natural);
        // Scaled contents would stretch the picture to the label's size, and the alignment would
        // no longer matter.
        QVERIFY(!picture->hasScaledContents());
        QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

  private:
    // Each window is built with this one. As a member of the test object it outlives the windows,
    // which are local to their slots.
    RecordingClipboard clipboard_;
    QString family_;
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
