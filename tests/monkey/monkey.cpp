/*
 * Drives the real window with random clicks, keys, input method commits and pastes, and applies
 * the same actions to a shadow FormState. Step picks one action; clicks run the expected command
 * on the shadow through RunCommand, while edits go through EditShadow and the line edit model.
 * After an action Difference compares the window's boxes, colours, FormState and clipboard with
 * the shadow. These methods return an empty string for agreement and a description otherwise,
 * while event_ tells what was done. The model must know a box's cursor before an edit, so typing,
 * commits and pastes first focus the box and place its cursor.
 */
#include "tests/monkey/monkey.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>

#include "tests/monkey/form_boxes.h"
#include "tests/monkey/key_clicks.h"

namespace pimask::monkey {

namespace {

// Ties a key of the model to the Qt key and modifier that produce it in the window, with a label
// for event_.
struct KeyStroke {
    EditKey key;
    Qt::Key qtKey;
    Qt::KeyboardModifier modifier;
    const char* label;
};

// clang-format off
constexpr KeyStroke kEditKeys[] = {
    {EditKey::Backspace,  Qt::Key_Backspace, Qt::NoModifier,      "Backspace"},
    {EditKey::Delete,     Qt::Key_Delete,    Qt::NoModifier,      "Delete"},
    {EditKey::Left,       Qt::Key_Left,      Qt::NoModifier,      "Left"},
    {EditKey::Right,      Qt::Key_Right,     Qt::NoModifier,      "Right"},
    {EditKey::Home,       Qt::Key_Home,      Qt::NoModifier,      "Home"},
    {EditKey::End,        Qt::Key_End,       Qt::NoModifier,      "End"},
    {EditKey::ShiftLeft,  Qt::Key_Left,      Qt::ShiftModifier,   "Shift+Left"},
    {EditKey::ShiftRight, Qt::Key_Right,     Qt::ShiftModifier,   "Shift+Right"},
    {EditKey::ShiftHome,  Qt::Key_Home,      Qt::ShiftModifier,   "Shift+Home"},
    {EditKey::ShiftEnd,   Qt::Key_End,       Qt::ShiftModifier,   "Shift+End"},
    {EditKey::SelectAll,  Qt::Key_A,         Qt::ControlModifier, "Ctrl+A"},
};
// clang-format on

const KeyStroke& StrokeFor(EditKey key) {
    // The result is used without an end check, so each EditKey needs a row in kEditKeys.
    return *std::find_if(std::begin(kEditKeys), std::end(kEditKeys),
                         [key](const KeyStroke& stroke) { return stroke.key == key; });
}

// Collects the boxes a command writes into.
class WrittenBoxes : public FormObserver {
  public:
    std::vector<std::size_t> boxes;

    void CellTextWritten(Section row, const PinColumn& column,
                         const std::string& /*text*/) override {
        boxes.push_back(BoxIndex(row, column));
    }
    // Colours move no cursor, and Difference compares them directly, so there is nothing to
    // collect.
    void CellColourWritten(Section /*row*/, const PinColumn& /*column*/,
                           CellColour /*colour*/) override {}
    void TextWritten(TextBox box, const std::string& /*text*/) override {
        boxes.push_back(BoxIndex(box));
    }
};

// What the decimal boxes let through of typed text: characters below 32,
// the digits and "-". Written out here rather than taken from the window,
// so that a fault in the window's filter cannot hide itself.
QString IntegerTyping(const QString& typed) {
    // "1a-2" gives "1-2"; text without a permitted character gives an empty string, which callers
    // treat as no edit at all.
    QString kept;
    for (const QChar character : typed) {
        const char16_t code = character.unicode();
        if (code < 32 || (code >= u'0' && code <= u'9') || code == u'-') {
            kept.append(character);
        }
    }
    return kept;
}

// Unicode's mandatory line breaks, written out here for the same reason.
QString UpToFirstLineBreak(const QString& text) {
    static const QString breaks = QStringLiteral("\n\v\f\r\u0085\u2028\u2029");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breaks.contains(text[i])) {
            // Cuts before the break: "ab\r\ncd" gives "ab", and a text starting with a break gives
            // an empty string.
            return text.left(i);
        }
    }
    return text;
}

// A text for a message: its start with control characters spelled out, and
// its length.
QString Excerpt(const QString& text) {
    QString shown;
    for (const QChar character : text.left(40)) {
        // Two hex digits padded with zero, so a tab shows as \x09.
        shown += character.unicode() < 32 || character.unicode() == 0x7F
                     ? QString("\\x%1").arg(character.unicode(), 2, 16, QChar(u'0'))
                     : QString(character);
    }
    return "'" + shown + (text.size() > 40 ? "...'" : "'") + " (" + QString::number(text.size()) +
           " characters)";
}

QColor Rgb(CellColour colour) {
    // Red is in the highest of the three bytes: 0xFF8000 gives 255, 128, 0.
    const auto rgb = static_cast<unsigned>(colour);
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

QString NameOf(std::size_t box) {
    const std::string_view name = FormBoxes()[box].name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Asks a plain line edit of the toolkit which keyboard convention is in use.
ArrowsOnSelection ProbeArrowsOnSelection() {
    QLineEdit probe("abc");
    // From here Left lands on 0 when it jumps to the selection's near side and on 1 when it steps
    // from the cursor.
    probe.setSelection(0, 2);  // cursor after "ab"
    ClickKey(&probe, Qt::Key_Left);
    return probe.cursorPosition() == 0 ? ArrowsOnSelection::JumpToSide
                                       : ArrowsOnSelection::StepFromCursor;
}

// The command that takes a box's text one step further.
Command ReaderOf(std::size_t box) {
    // Follows the data through the form: cells to binary, binary to decimal, decimal to result,
    // result to clipboard. PasteLongText looks the answer up among the buttons with ==, so its
    // fields must equal those of a button's command.
    const FormBox& ref = FormBoxes()[box];
    if (ref.column != nullptr) {
        return {CommandKind::BuildBinary, 0, ref.row};
    }
    switch (ref.box) {
        case TextBox::DirBinary:
            return {CommandKind::BuildDecimal, 0, Section::Dir};
        case TextBox::ExcludeBinary:
            return {CommandKind::BuildDecimal, 0, Section::Exclude};
        case TextBox::DirDecimal:
        case TextBox::ExcludeDecimal:
            return {CommandKind::BuildResult};
        case TextBox::Result:
            break;
    }
    return {CommandKind::CopyResult};
}

// Texts longer than this come only from the long pastes.
constexpr qsizetype kLongText = 200000;

}  // namespace

// Keeps pointers to the window, its clipboard and the buttons, so these must outlive the monkey. A
// focused_ equal to the number of boxes means that no box has the focus.
Monkey::Monkey(ui::MainWindow& window, ui::test::RecordingClipboard& windowClipboard,
               std::vector<ButtonCommand> buttons, std::uint64_t seed)
    : window_(&window),
      windowClipboard_(&windowClipboard),
      buttons_(std::move(buttons)),
      dice_(seed),
      arrows_(ProbeArrowsOnSelection()),
      focused_(FormBoxes().size()) {
    const QString integerBoxes[] = {NameOf(BoxIndex(TextBox::DirDecimal)),
                                    NameOf(BoxIndex(TextBox::ExcludeDecimal))};
    // Filled in FormBoxes order, so one index serves boxes_, FormBoxes and BoxIndex alike.
    for (std::size_t i = 0; i < FormBoxes().size(); ++i) {
        Box box;
        // Null when the window has no line edit of that name, which Difference reports as missing.
        box.widget = window.findChild<QLineEdit*>(NameOf(i));
        box.integerTyping = std::find(std::begin(integerBoxes), std::end(integerBoxes),
                                      NameOf(i)) != std::end(integerBoxes);
        boxes_.push_back(std::move(box));
    }
}

QString Monkey::Step() {
    // One roll split by rising thresholds: 40 parts click, 3 copy, 30 type, 10 commit and the
    // remaining 17 paste.
    const qsizetype roll = dice_.Below(100);
    if (roll < 40) {
        return Click(buttons_[dice_.Index(buttons_.size())]);
    }
    if (roll < 43) {
        return Copy();
    }
    const auto box = dice_.Index(boxes_.size());
    if (roll < 73) {
        return Type(box);
    }
    if (roll < 83) {
        return Commit(box);
    }
    // Mostly short texts, possibly empty ones; now and then one of up to 4096 characters.
    const qsizetype length = dice_.Percent(5) ? 1 + dice_.Below(4096) : dice_.Below(24);
    return Paste(box, RandomText(dice_, length, true));
}

// Pastes a long text, types two more keys, runs the command that reads the box, then clears the
// boxes the text has reached. It stops at the first difference, with event_ describing all steps
// up to it.
QString Monkey::PasteLongText(qsizetype utf8Bytes) {
    const std::size_t box = dice_.Index(boxes_.size());
    QString episode;
    // Runs one step of the episode and adds it to the episode's description.
    const auto step = [this, &episode](const QString& difference) {
        // The action has already run as the call's argument, so event_ describes that action alone
        // and can be appended. Storing the sum back makes a failure report show the whole episode.
        episode += (episode.isEmpty() ? "" : " | ") + event_;
        event_ = episode;
        return difference;
    };
    if (QString difference = step(Paste(box, LongText(dice_, utf8Bytes))); !difference.isEmpty()) {
        return difference;
    }
    // TypeKeys only appends to event_, which now holds the whole episode; without this reset the
    // earlier steps would be repeated in the description. Paste has already focused the box and
    // placed its cursor.
    event_ = "type into " + NameOf(box) + ":";
    if (QString difference = step(TypeKeys(box, 2)); !difference.isEmpty()) {
        return difference;
    }
    const Command reader = ReaderOf(box);
    const auto button = std::find_if(buttons_.begin(), buttons_.end(),
                                     [&reader](const auto& b) { return b.command == reader; });
    if (button == buttons_.end()) {
        return "no button runs " + Describe(reader);
    }
    // Copy also checks what reached the clipboard, which a plain Click on the same button would
    // leave to Difference.
    QString difference = step(reader.kind == CommandKind::CopyResult ? Copy() : Click(*button));
    if (!difference.isEmpty()) {
        return difference;
    }
    // The user empties every box the long text has reached, which keeps
    // the rest of the run quick.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Uses the shadow's text, so boxes that received the long text through the command are
        // found as well as the one pasted into.
        if (Expected(i).size() <= kLongText) {
            continue;
        }
        event_ = "empty " + NameOf(i) + ":";
        FocusOn(i);
        // Select-all sets both ends of the caret whatever they were, so the model is right after
        // it without placing the cursor first.
        boxes_[i].caretKnown = true;
        QString failed = PressKey(i, EditKey::SelectAll);
        if (failed.isEmpty()) {
            failed = PressKey(i, EditKey::Backspace);
        }
        if (!step(failed).isEmpty()) {
            return failed;
        }
    }
    return {};
}

// Clicks the real button, then runs the expected command on the shadow and compares.
QString Monkey::Click(const ButtonCommand& button) {
    event_ = "click " + button.button->objectName() + " (" + Describe(button.command) + ")";
    QTest::mouseClick(button.button, Qt::LeftButton);
    // The click takes the focus from the edit box, so the model drops that box's selection too.
    FocusLeavesBoxes();
    WrittenBoxes written;
    shadow_.SetObserver(&written);
    RunCommand(button.command, shadow_, shadowClipboard_);
    // The observer is a local object, so it must be detached before it goes out of scope; later
    // edits also write to the shadow.
    shadow_.SetObserver(nullptr);
    for (const std::size_t box : written.boxes) {
        // The model does not follow where the window leaves the cursor in a box it rewrites. The
        // next edit there first presses a key that puts it in a known place.
        boxes_[box].caretKnown = false;
    }
    return Difference();
}

// Needs a CopyResult button among buttons_. On top of Click's comparison it checks that exactly
// one text arrived and that it is what the result box shows.
QString Monkey::Copy() {
    const auto copy = std::find_if(buttons_.begin(), buttons_.end(), [](const ButtonCommand& b) {
        return b.command.kind == CommandKind::CopyResult;
    });
    // Taken before the click, so that a copy that sends nothing is noticed even if the last text
    // happens to be the same.
    const std::size_t before = windowClipboard_->texts.size();
    if (QString difference = Click(*copy); !difference.isEmpty()) {
        return difference;
    }
    const QString result = boxes_[BoxIndex(TextBox::Result)].widget->text();
    if (windowClipboard_->texts.size() != before + 1 ||
        windowClipboard_->texts.back() != result.toStdString()) {
        return "the clipboard did not get the result box's text " + Excerpt(result);
    }
    return {};
}

QString Monkey::Type(std::size_t box) {
    event_ = "type into " + NameOf(box) + ":";
    FocusOn(box);
    if (QString difference = PlaceCursorIfUnknown(box); !difference.isEmpty()) {
        return difference;
    }
    return TypeKeys(box, 1 + dice_.Below(12));
}

// Sends the given number of random keys and compares after each, so a failure names the key that
// caused it. The box must have the focus and a known cursor. Of 100 rolls, 60 are characters, 35
// editing keys, 2 Return and 3 control characters.
QString Monkey::TypeKeys(std::size_t box, qsizetype keys) {
    QLineEdit* widget = boxes_[box].widget;
    for (qsizetype k = 0; k < keys; ++k) {
        const qsizetype roll = dice_.Below(100);
        if (roll < 60) {
            const QChar character = TypableCharacter(dice_);
            event_ += " '" + QString(character) + "'";
            // ASCII goes out as a key click; other characters have no key here and are sent as the
            // text of an unknown key.
            if (character.unicode() < 128) {
                ClickKey(widget, static_cast<char>(character.unicode()));
            } else {
                ClickKey(widget, QString(character));
            }
            const QString kept =
                boxes_[box].integerTyping ? IntegerTyping(QString(character)) : QString(character);
            // Insert would delete the selection even for an empty text, but a character the box
            // filters out must leave the selection alone.
            if (!kept.isEmpty()) {
                EditShadow(box,
                           [&kept](QString& text, Caret& caret) { Insert(text, caret, kept); });
            }
        } else if (roll < 95) {
            const EditKey key = kEditKeys[dice_.Index(std::size(kEditKeys))].key;
            if (QString difference = PressKey(box, key); !difference.isEmpty()) {
                return difference;
            }
            // PressKey has already compared window and shadow.
            continue;
        } else if (roll < 97) {
            event_ += " [Return]";
            ClickKey(widget, Qt::Key_Return);  // runs no command, adds nothing
        } else {
            // Other control characters are no text of a single-line box.
            const QString control(QChar(static_cast<char16_t>(1 + dice_.Below(26))));
            event_ += QString(" [\\x%1]").arg(control.front().unicode(), 2, 16, QChar(u'0'));
            // The shadow stays as it is, so the comparison below fails if the box takes the
            // character as text.
            ClickKey(widget, control);
        }
        if (QString difference = Difference(); !difference.isEmpty()) {
            return difference;
        }
    }
    return {};
}

// Sends text the way an input method does, as one commit event without key presses, so several
// characters arrive at once.
QString Monkey::Commit(std::size_t box) {
    const QString committed = RandomText(dice_, 1 + dice_.Below(6), false);
    event_ = "input method commits '" + committed + "' into " + NameOf(box);
    FocusOn(box);
    if (QString difference = PlaceCursorIfUnknown(box); !difference.isEmpty()) {
        return difference;
    }
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(boxes_[box].widget, &commit);
    // Committed text counts as typed and meets the same filter: "7x" leaves "7" in a decimal box.
    const QString kept = boxes_[box].integerTyping ? IntegerTyping(committed) : committed;
    if (!kept.isEmpty()) {
        EditShadow(box, [&kept](QString& text, Caret& caret) { Insert(text, caret, kept); });
    }
    return Difference();
}

QString Monkey::Paste(std::size_t box, const QString& text) {
    event_ = "paste " + Excerpt(text) + " into " + NameOf(box);
    // The application's own clipboard, which Ctrl+V reads; windowClipboard_ records what the
    // window copies out.
    QGuiApplication::clipboard()->setText(text);
    FocusOn(box);
    if (QString difference = PlaceCursorIfUnknown(box); !difference.isEmpty()) {
        return difference;
    }
    ClickKey(boxes_[box].widget, Qt::Key_V, Qt::ControlModifier);
    // Pasted text is never filtered: a box takes it up to its first line
    // break, other control characters included.
    const QString line = UpToFirstLineBreak(text);
    // Runs for an empty line too: pasting a text that starts with a line break over a selection
    // still removes the selection.
    EditShadow(box, [&line](QString& shown, Caret& caret) { Insert(shown, caret, line); });
    return Difference();
}

void Monkey::FocusOn(std::size_t box) {
    // Focusing again would wrongly drop the selection in the model.
    if (focused_ == box) {
        return;
    }
    FocusLeavesBoxes();
    // Focus gained by Tab makes a QLineEdit select all its text, which the model does not follow;
    // this reason leaves the selection alone.
    boxes_[box].widget->setFocus(Qt::OtherFocusReason);
    focused_ = box;
}

void Monkey::FocusLeavesBoxes() {
    if (focused_ < boxes_.size()) {
        Deselect(boxes_[focused_].caret);
    }
    focused_ = boxes_.size();
}

// Presses a random one of three keys whose result does not depend on the old cursor, so model and
// box agree afterwards whatever the caret held before.
QString Monkey::PlaceCursorIfUnknown(std::size_t box) {
    if (boxes_[box].caretKnown) {
        return {};
    }
    constexpr EditKey kPlacing[] = {EditKey::Home, EditKey::End, EditKey::SelectAll};
    const EditKey key = kPlacing[dice_.Index(std::size(kPlacing))];
    boxes_[box].caretKnown = true;
    return PressKey(box, key);
}

// Sends one editing key to the box and applies it to the model, under the arrow convention probed
// at the start.
QString Monkey::PressKey(std::size_t box, EditKey key) {
    const KeyStroke& stroke = StrokeFor(key);
    event_ += QString(" [") + stroke.label + "]";
    ClickKey(boxes_[box].widget, stroke.qtKey, stroke.modifier);
    EditShadow(box, [this, key](QString& text, Caret& caret) { Press(text, caret, key, arrows_); });
    return Difference();
}

template <typename Edit>
void Monkey::EditShadow(std::size_t box, Edit edit) {
    // A copy, because the cached text behind the reference is replaced below.
    const QString before = Expected(box);
    QString text = before;
    edit(text, boxes_[box].caret);
    // The caret has been updated in place either way. When only it moved, the conversion and the
    // write to the shadow are spared.
    if (text != before) {
        // Refreshes both cached forms together with the shadow, so Expected finds them current and
        // need not convert.
        boxes_[box].expectedUtf8 = text.toStdString();
        boxes_[box].expected = text;
        SetTextOf(shadow_, FormBoxes()[box], boxes_[box].expectedUtf8);
    }
}

const QString& Monkey::Expected(std::size_t box) {
    Box& state = boxes_[box];
    const std::string& text = TextOf(shadow_, FormBoxes()[box]);
    // Commands write to the shadow without touching this cache, so a change is noticed by
    // comparing the bytes. That avoids converting each unchanged text, which matters for long
    // ones.
    if (text != state.expectedUtf8) {
        state.expectedUtf8 = text;
        state.expected = QString::fromStdString(text);
    }
    return state.expected;
}

// Returns the first disagreement, going from what the user sees to the window's own state and its
// clipboard.
QString Monkey::Difference() {
    QCoreApplication::processEvents();  // lets the window repaint what changed
    const std::vector<FormBox>& refs = FormBoxes();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& box = boxes_[i];
        // Tested before the widget is used below.
        if (box.widget == nullptr) {
            return NameOf(i) + " is missing";
        }
        if (const QString& expected = Expected(i); box.widget->text() != expected) {
            QString message = NameOf(i) + " shows " + Excerpt(box.widget->text()) + ", expected " +
                              Excerpt(expected);
            // An unknown caret holds stale positions that would mislead the reader of the message.
            if (box.caretKnown) {
                message += QString(" (modelled cursor %1, anchor %2)")
                               .arg(box.caret.cursor)
                               .arg(box.caret.anchor);
            }
            return message;
        }
        // Only pin cells have a colour in the form.
        if (refs[i].column != nullptr) {
            const QColor shown = box.widget->palette().color(QPalette::Base);
            const QColor expected = Rgb(shadow_.CellAt(refs[i].row, *refs[i].column).colour);
            if (shown != expected) {
                return NameOf(i) + " has background " + shown.name() + ", expected " +
                       expected.name();
            }
        }
    }
    // The boxes may look right while the state behind them is wrong, which later commands would
    // read. The loop looks for a differing text; if there is none, the difference is put down to a
    // colour.
    if (!(window_->form() == shadow_)) {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            if (TextOf(window_->form(), refs[i]) != TextOf(shadow_, refs[i])) {
                return "the window's FormState holds " +
                       Excerpt(QString::fromStdString(TextOf(window_->form(), refs[i]))) + " for " +
                       NameOf(i) + ", expected " + Excerpt(Expected(i));
            }
        }
        return "the window's FormState differs from the shadow in a colour";
    }
    // The sizes are equal by the time back() is called, so the one test for empty covers both
    // lists.
    if (windowClipboard_->texts.size() != shadowClipboard_.texts.size() ||
        (!shadowClipboard_.texts.empty() &&
         windowClipboard_->texts.back() != shadowClipboard_.texts.back())) {
        return QString("the window's clipboard got %1 texts, expected %2")
            .arg(windowClipboard_->texts.size())
            .arg(shadowClipboard_.texts.size());
    }
    return {};
}

}  // namespace pimask::monkey
