#include "widgets/integer_edit_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace pimask::widgets {

namespace {

// The typed text with every character of code 32 or above removed, except
// "0" to "9" and "-". Control characters (Backspace, shortcuts) are kept.
QString KeepIntegerTyping(const QString& typed) {
    QString kept;
    for (const QChar character : typed) {
        const char16_t code = character.unicode();
        if (code < 32 || (code >= u'0' && code <= u'9') || code == u'-') {
            kept.append(character);
        }
    }
    return kept;
}

}  // namespace

namespace {

// A Ctrl chord is a shortcut (copy, paste, undo ...): the line edit never
// inserts its text, which some platforms report as the plain letter.
bool IsShortcutChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier ||
           modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace

void IntegerEditBox::keyPressEvent(QKeyEvent* event) {
    const QString kept = KeepIntegerTyping(event->text());
    if (kept == event->text() || IsShortcutChord(*event)) {
        EditBox::keyPressEvent(event);
        return;
    }
    if (kept.isEmpty()) {
        event->accept();  // dropped without a sound
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    EditBox::keyPressEvent(&filtered);
}

void IntegerEditBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString kept = KeepIntegerTyping(event->commitString());
    if (kept == event->commitString()) {
        EditBox::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    EditBox::inputMethodEvent(&filtered);
}

}  // namespace pimask::widgets
