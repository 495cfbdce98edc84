// Random events against the real window, each also applied to a shadow
// FormState that knows nothing of the window: a click runs the command the
// button's caption and place call for, typing and pasting go through a
// model of a single-line box of its own. After every event (and every key
// of a typing burst) the window must agree with the shadow.
#pragma once

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_state.h"
#include "tests/monkey/button_commands.h"
#include "tests/monkey/line_edit_model.h"
#include "tests/monkey/random_text.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"

namespace pimask::monkey {

class Monkey {
  public:
    Monkey(ui::MainWindow& window, ui::test::RecordingClipboard& windowClipboard,
           std::vector<ButtonCommand> buttons, std::uint64_t seed);

    // One random event. Returns the first disagreement between the window
    // and the shadow, or an empty text when they agree.
    QString Step();
    // A paste of about `utf8Bytes` bytes into a random box, two keys
    // typed there, the command that reads the box, then every box the text
    // has reached emptied again.
    QString PasteLongText(qsizetype utf8Bytes);

    // What the last event did, for failure messages.
    const QString& LastEvent() const { return event_; }

    // The first disagreement between the window, its FormState, the
    // window's clipboard and the shadow; empty when there is none.
    QString Difference();

  private:
    // A box of the window with what the model knows of its cursor. After a
    // command has written into a box its cursor is not modelled until a key
    // with a known outcome (Home, End, Ctrl+A) has been pressed in it.
    struct Box {
        QLineEdit* widget = nullptr;
        bool integerTyping = false;
        Caret caret;
        bool caretKnown = false;
        std::string expectedUtf8;  // the last expected text, and the same
        QString expected;          // in UTF-16, to spare converting it each time
    };

    QString Click(const ButtonCommand& button);
    QString Copy();
    QString Type(std::size_t box);
    QString TypeKeys(std::size_t box, qsizetype keys);
    QString Commit(std::size_t box);
    QString Paste(std::size_t box, const QString& text);

    // Moves the keyboard focus to the box, as a user does before typing.
    void FocusOn(std::size_t box);
    // The focus goes to a button: the box that had it drops its selection.
    void FocusLeavesBoxes();
    // Presses Home, End or Ctrl+A when the box's cursor is not modelled.
    QString PlaceCursorIfUnknown(std::size_t box);

    QString PressKey(std::size_t box, EditKey key);
    // Applies an edit of the model to the shadow's text of the box.
    template <typename Edit>
    void EditShadow(std::size_t box, Edit edit);

    const QString& Expected(std::size_t box);

    ui::MainWindow* window_;
    ui::test::RecordingClipboard* windowClipboard_;
    std::vector<ButtonCommand> buttons_;
    Dice dice_;
    ArrowsOnSelection arrows_;
    FormState shadow_;
    ui::test::RecordingClipboard shadowClipboard_;
    std::vector<Box> boxes_;
    std::size_t focused_;  // the box with the focus; boxes_.size() for none
    QString event_;
};

}  // namespace pimask::monkey
