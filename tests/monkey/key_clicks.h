// Key clicks sent as a press and a release. QTest::keyClick does the same
// but guards the widget with a QPointer, which clang's static analyser
// misreads as a use after free.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace pimask::monkey {

inline void ClickKey(QWidget* widget, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(widget, key, modifiers);
    QTest::keyRelease(widget, key, modifiers);
}

// A printable ASCII character, on its own key.
inline void ClickKey(QWidget* widget, char character) {
    QTest::keyPress(widget, character);
    QTest::keyRelease(widget, character);
}

// A character with no key of its own, as a keyboard layout sends it.
inline void ClickKey(QWidget* widget, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

}  // namespace pimask::monkey
