/*
 * Models a line edit as a text and a caret, and applies insertions and editing keys to both.
 * Insert and Press change the caller's objects in place, and both delete a selection through
 * RemoveSelection. The caret must lie within the text on entry, and each operation keeps it there.
 */
#include "tests/monkey/line_edit_model.h"

#include <algorithm>

namespace pimask::monkey {

namespace {

bool HasSelection(const Caret& caret) {
    return caret.anchor != caret.cursor;
}

// The selection may run either way, so the smaller end is the start. Without a selection it
// removes nothing and leaves the caret where it was.
void RemoveSelection(QString& text, Caret& caret) {
    const qsizetype start = std::min(caret.anchor, caret.cursor);
    text.remove(start, std::max(caret.anchor, caret.cursor) - start);
    caret = {start, start};
}

// Moves the cursor; with `extend` the selection grows or shrinks with it.
void MoveTo(Caret& caret, qsizetype position, bool extend) {
    caret.cursor = position;
    if (!extend) {
        caret.anchor = position;
    }
}

}  // namespace

void Insert(QString& text, Caret& caret, const QString& inserted) {
    // Must come first: it moves the cursor to where the selection began, which is where the new
    // text belongs.
    RemoveSelection(text, caret);
    text.insert(caret.cursor, inserted);
    caret.cursor += inserted.size();
    caret.anchor = caret.cursor;
}

void Press(QString& text, Caret& caret, EditKey key, ArrowsOnSelection arrows) {
    // With "abcd", anchor 0 and cursor 2, Left goes to 0 when jumping and to 1 when stepping;
    // Right goes to 2 or 3.
    const bool jump = HasSelection(caret) && arrows == ArrowsOnSelection::JumpToSide;
    switch (key) {
        case EditKey::Backspace:
        case EditKey::Delete:
            // A selection makes both keys do the same: remove it and nothing beside it.
            if (HasSelection(caret)) {
                RemoveSelection(text, caret);
            } else if (key == EditKey::Backspace && caret.cursor > 0) {
                text.remove(caret.cursor - 1, 1);
                MoveTo(caret, caret.cursor - 1, false);
            } else if (key == EditKey::Delete && caret.cursor < text.size()) {
                // The cursor stays, as the text after it moves up. At the end of the text Delete
                // does nothing, as Backspace does at the start.
                text.remove(caret.cursor, 1);
            }
            break;
        case EditKey::Left:
            MoveTo(caret,
                   jump ? std::min(caret.anchor, caret.cursor)
                        : std::max<qsizetype>(caret.cursor - 1, 0),
                   false);
            break;
        case EditKey::Right:
            MoveTo(caret,
                   jump ? std::max(caret.anchor, caret.cursor)
                        : std::min(caret.cursor + 1, text.size()),
                   false);
            break;
        case EditKey::ShiftLeft:
            // Extending steps from the cursor even when text is selected, so the jump convention
            // plays no part.
            MoveTo(caret, std::max<qsizetype>(caret.cursor - 1, 0), true);
            break;
        case EditKey::ShiftRight:
            MoveTo(caret, std::min(caret.cursor + 1, text.size()), true);
            break;
        case EditKey::Home:
        case EditKey::ShiftHome:
            MoveTo(caret, 0, key == EditKey::ShiftHome);
            break;
        case EditKey::End:
        case EditKey::ShiftEnd:
            MoveTo(caret, text.size(), key == EditKey::ShiftEnd);
            break;
        case EditKey::SelectAll:
            caret = {text.size(), 0};
            // The cursor goes to the end and the anchor to the start, so a following Shift+Left
            // gives up the last character.
            break;
    }
}

}  // namespace pimask::monkey
