// What a single-line edit box does with its text and cursor on each editing
// key, worked out here on its own so that the window's boxes can be checked
// against it. Every character the monkey uses is one cursor step wide, and
// all its texts run left to right.
#pragma once

#include <QString>

namespace pimask::monkey {

// The cursor and the other end of the selection; no selection when they
// are equal. Positions count UTF-16 units.
struct Caret {
    qsizetype cursor = 0;
    qsizetype anchor = 0;
};

enum class EditKey {
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    ShiftLeft,
    ShiftRight,
    ShiftHome,
    ShiftEnd,
    SelectAll,
};

// What Left and Right do while text is selected differs between desktops'
// keyboard conventions: end the selection at its near side, or step from
// the cursor as if nothing were selected.
enum class ArrowsOnSelection { JumpToSide, StepFromCursor };

// Replaces the selection (if any) by `inserted` and puts the cursor after it.
void Insert(QString& text, Caret& caret, const QString& inserted);

void Press(QString& text, Caret& caret, EditKey key, ArrowsOnSelection arrows);

// A box that loses the keyboard focus drops its selection; the cursor stays.
inline void Deselect(Caret& caret) {
    caret.anchor = caret.cursor;
}

}  // namespace pimask::monkey
