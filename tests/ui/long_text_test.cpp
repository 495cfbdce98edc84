// A box holding a long text draws and edits it a slice at a time. The user
// must not see the difference: each editing key does to a long text exactly
// what Qt's own line edit does, and the box still draws the text.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/application_font.h"
#include "widgets/edit_box.h"
#include "widgets/long_text_editing.h"

using namespace pimask::ui;
using namespace pimask::widgets;

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

using Keys = QList<Key>;

const Key kLeft{Qt::Key_Left, Qt::NoModifier};
const Key kRight{Qt::Key_Right, Qt::NoModifier};
const Key kShiftLeft{Qt::Key_Left, Qt::ShiftModifier};
const Key kShiftRight{Qt::Key_Right, Qt::ShiftModifier};
const Key kWordLeft{Qt::Key_Left, Qt::ControlModifier};
const Key kWordRight{Qt::Key_Right, Qt::ControlModifier};
const Key kSelectWordLeft{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier};
const Key kSelectWordRight{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier};
const Key kHome{Qt::Key_Home, Qt::NoModifier};
const Key kEnd{Qt::Key_End, Qt::NoModifier};
const Key kShiftHome{Qt::Key_Home, Qt::ShiftModifier};
const Key kShiftEnd{Qt::Key_End, Qt::ShiftModifier};
const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier};
const Key kDelete{Qt::Key_Delete, Qt::NoModifier};
const Key kWordBackspace{Qt::Key_Backspace, Qt::ControlModifier};
const Key kWordDelete{Qt::Key_Delete, Qt::ControlModifier};
const Key kTypeX{Qt::Key_X, Qt::NoModifier};
const Key kCut{Qt::Key_X, Qt::ControlModifier};
const Key kCopy{Qt::Key_C, Qt::ControlModifier};
const Key kSelectAll{Qt::Key_A, Qt::ControlModifier};

// Long enough to be edited in slices, with words, blanks, a surrogate pair
// and Chinese at both ends. (A word step stops at most a slice away: its
// words are shorter than that.)
const QString kWords = QStringLiteral("GPIO17 输出  pin\U0001F600 11 ");
QString LongText() {
    return kWords + QStringLiteral("010011 ").repeated(LongTextEditing::kLongLength / 3) + kWords;
}

void Press(QLineEdit& edit, const Key& key) {
    QTest::keyClick(&edit, key.key, key.modifiers, key.key == Qt::Key_X ? 0 : -1);
}

// The first key of a standard shortcut on this platform.
void PressSequence(QLineEdit& edit, QKeySequence::StandardKey key) {
    const QKeyCombination combination = QKeySequence::keyBindings(key).first()[0];
    QTest::keyClick(&edit, combination.key(), combination.keyboardModifiers());
}

// What a box shows of its editing state, for messages.
QString State(const QLineEdit& edit) {
    return QStringLiteral("length %1, cursor %2, selection %3+%4")
        .arg(edit.text().size())
        .arg(edit.cursorPosition())
        .arg(edit.selectionStart())
        .arg(edit.selectionLength());
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    // Scripts of keys from a cursor near the start or the end of the text;
    // after every key the long box and a plain line edit agree.
    void keysDoWhatTheLineEditDoes_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<Keys>("keys");
        const int nearEnd = static_cast<int>(LongText().size() - 3);
        QTest::newRow("steps") << 9 << Keys{kLeft, kLeft, kRight, kRight, kRight, kRight};
        QTest::newRow("steps over a surrogate pair")
            << 19 << Keys{kRight, kRight, kRight, kLeft, kLeft, kShiftLeft, kShiftLeft};
        QTest::newRow("words") << 2 << Keys{kWordRight, kWordRight, kWordRight, kWordLeft};
        QTest::newRow("words near the end")
            << nearEnd << Keys{kWordLeft, kWordLeft, kWordLeft, kWordRight, kWordRight};
        QTest::newRow("arrows end a selection")
            << 10 << Keys{kShiftRight, kShiftRight, kLeft, kShiftLeft, kShiftLeft, kRight};
        QTest::newRow("word selections")
            << nearEnd << Keys{kSelectWordLeft, kSelectWordLeft, kSelectWordRight, kRight};
        QTest::newRow("home and end") << 30 << Keys{kHome, kEnd, kShiftHome, kEnd, kShiftEnd};
        QTest::newRow("deleting") << 12
                                  << Keys{kDelete,     kBackspace,  kWordDelete, kWordBackspace,
                                          kShiftRight, kShiftRight, kDelete};
        QTest::newRow("deleting near the end")
            << nearEnd << Keys{kBackspace, kWordBackspace, kShiftLeft, kBackspace, kDelete};
        QTest::newRow("typing over a selection")
            << 5 << Keys{kShiftRight, kShiftRight, kShiftRight, kTypeX, kTypeX};
        QTest::newRow("cut and copy")
            << 3 << Keys{kShiftRight, kShiftRight, kCut, kShiftLeft, kCopy, kRight, kTypeX};
        QTest::newRow("select all, type") << 40 << Keys{kSelectAll, kTypeX, kTypeX};
    }

    void keysDoWhatTheLineEditDoes() {
        QFETCH(int, start);
        QFETCH(Keys, keys);
        EditBox box(EditBox::Border::Sunken, nullptr);
        QLineEdit plain;
        plain.setMaxLength(box.maxLength());
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&box), &plain}) {
            edit->resize(300, 24);
            edit->setText(LongText());
            edit->setCursorPosition(start);
        }
        QCoreApplication::processEvents();
        QVERIFY(box.editsInSlices());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QGuiApplication::clipboard()->clear();
            Press(plain, keys[i]);
            const QString plainClipboard = QGuiApplication::clipboard()->text();
            QGuiApplication::clipboard()->clear();
            Press(box, keys[i]);
            const QString where = QStringLiteral("after key %1: %2, expected %3")
                                      .arg(i + 1)
                                      .arg(State(box), State(plain));
            QVERIFY2(box.text() == plain.text(), qPrintable(where));
            QVERIFY2(box.cursorPosition() == plain.cursorPosition(), qPrintable(where));
            QVERIFY2(box.selectionStart() == plain.selectionStart(), qPrintable(where));
            QVERIFY2(box.selectedText() == plain.selectedText(), qPrintable(where));
            QVERIFY2(QGuiApplication::clipboard()->text() == plainClipboard, qPrintable(where));
        }
    }

    // The box is blank neither at the start nor at the end of a long text,
    // and the cursor it reports to the input method stays inside it.
    void longTextIsDrawnWhereTheCursorIs() {
        EditBox box(EditBox::Border::Sunken, nullptr);
        box.resize(300, 24);
        box.showText(LongText());
        QVERIFY(box.editsInSlices());
        for (const Key& key : {kHome, kEnd}) {
            Press(box, key);
            const QImage shown = box.grab().toImage();
            int dark = 0;
            for (int y = 3; y < shown.height() - 3; ++y) {
                for (int x = 3; x < shown.width() - 3; ++x) {
                    dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
            const QRect cursor = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
            QVERIFY2(box.rect().contains(cursor.center()), qPrintable(State(box)));
        }
    }

    // A long paste makes the box edit in slices; once the text is short
    // again it is an ordinary line edit. Undo and redo take back and bring
    // back the last paste or deletion in one piece, and a long text that
    // comes back is edited in slices again.
    void lastLongEditCanBeUndone() {
        EditBox box(EditBox::Border::Sunken, nullptr);
        box.setText("0");
        box.selectAll();
        QSignalSpy edited(&box, &QLineEdit::textEdited);
        QGuiApplication::clipboard()->setText(LongText());
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), LongText());
        QVERIFY(box.editsInSlices());

        PressSequence(box, QKeySequence::Undo);
        QCOMPARE(box.text(), "0");
        QCOMPARE(box.selectedText(), "0");
        PressSequence(box, QKeySequence::Redo);
        QCOMPARE(box.text(), LongText());
        QCOMPARE(box.cursorPosition(), LongText().size());

        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QCOMPARE(box.text(), "");
        QVERIFY(!box.editsInSlices());
        QTest::keyClick(&box, Qt::Key_X);
        PressSequence(box, QKeySequence::Undo);  // the line edit's own step first
        QCOMPARE(box.text(), "");
        PressSequence(box, QKeySequence::Undo);
        QCOMPARE(box.text(), LongText());
        QCoreApplication::processEvents();
        QVERIFY(box.editsInSlices());
        // Each change reached the window as the user's: paste, undo, redo,
        // delete, x, and the two undos.
        QCOMPARE(edited.size(), 7);
        QCOMPARE(edited.last().first().toString(), LongText());
    }

    // A click places the cursor under the pointer, in the part in view.
    void clickPlacesTheCursorInView() {
        EditBox box(EditBox::Border::Sunken, nullptr);
        box.resize(300, 24);
        box.showText(LongText());
        QTest::keyClick(&box, Qt::Key_End);
        const qsizetype end = box.text().size();
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(150, 12));
        QVERIFY2(box.cursorPosition() < end && box.cursorPosition() > end - 200,
                 qPrintable(State(box)));
        const QRect cursor = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(qAbs(cursor.x() - 150) < 12, qPrintable(QString::number(cursor.x())));
    }
};

QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
