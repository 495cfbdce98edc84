/*
 * Checks a window against a FormState and feeds it input. Difference walks the pin cells section
 * by section within each column, then the remaining text boxes, and returns at the first mismatch.
 * Boxes are looked up by object name, and a missing one comes back as a message like any other
 * mismatch.
 */
#include "tests/ui/window_test_support.h"

#include <QLineEdit>
#include <QTest>

#include "core/pin_table.h"
#include "ui/object_names.h"

namespace pimask::ui::test {

namespace {

// 0x123456 gives red 0x12, green 0x34 and blue 0x56; bits above the low 24 are dropped.
QColor Rgb(CellColour colour) {
    const auto rgb = static_cast<std::uint32_t>(colour);
    const auto channel = [rgb](int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    return QColor(channel(16), channel(8), channel(0));
}

// Compares the whole text; only the message is cut, to 40 characters a side. An empty result means
// a match.
QString CompareBox(const QWidget& window, std::string_view name, const std::string& text) {
    const auto* box = Control<QLineEdit>(window, name);
    if (box == nullptr) {
        return Name(name) + " is missing";
    }
    if (box->text() != QString::fromStdString(text)) {
        return Name(name) + " shows '" + box->text().left(40) + "', expected '" +
               QString::fromStdString(text).left(40) + "'";
    }
    return {};
}

}  // namespace

void Type(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // keyClick takes a char, so other characters travel as the text of an unknown key, pressed
        // and then released.
        if (character.unicode() < 128) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

QString Difference(const QWidget& window, const FormState& expected) {
    for (const PinColumn& column : PinTable) {
        for (const Section row : {Section::Dir, Section::Exclude}) {
            const std::string_view name = CellName(row, column);
            const Cell& cell = expected.CellAt(row, column);
            if (QString difference = CompareBox(window, name, cell.text); !difference.isEmpty()) {
                return difference;
            }
            // The lookup cannot give null here: CompareBox has already returned a message for a
            // missing box.
            const QColor shown = Control<QLineEdit>(window, name)->palette().color(QPalette::Base);
            if (shown != Rgb(cell.colour)) {
                return Name(name) + " has background " + shown.name() + ", expected " +
                       Rgb(cell.colour).name();
            }
        }
    }
    for (const TextBox box : kTextBoxes) {
        if (QString difference = CompareBox(window, BoxName(box), expected.Text(box));
            !difference.isEmpty()) {
            return difference;
        }
    }
    return {};
}

void Scramble(FormState& form) {
    for (const PinColumn& column : PinTable) {
        // The number makes each text name its column: gpio 17 gets "d17" and "e17", so a write to
        // the wrong column shows.
        const std::string tag = std::to_string(column.gpio);
        form.SetCellText(Section::Dir, column, "d" + tag);
        form.SetCellColour(Section::Dir, column, CellColour::Yellow);
        form.SetCellText(Section::Exclude, column, "e" + tag);
        form.SetCellColour(Section::Exclude, column, CellColour::Green);
    }
    form.SetText(TextBox::DirBinary, "110");
    form.SetText(TextBox::DirDecimal, "-5");
    form.SetText(TextBox::ExcludeBinary, "1000");
    form.SetText(TextBox::ExcludeDecimal, "77");
    form.SetText(TextBox::Result, "typed");
}

}  // namespace pimask::ui::test
