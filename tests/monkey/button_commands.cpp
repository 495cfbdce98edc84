/*
 * Works out which command each push button should run from its caption and its place in the
 * window, independently of how the window wires its buttons. ExpectedButtonCommands walks the
 * buttons and asks CommandFor for each; that matches caption and band against kRules and, for
 * per-pin rules, finds the pin through ColumnAt. Positions are widget centres in window
 * coordinates, so the window must have been laid out before the call. One button without a
 * command, or two with the same one, makes the whole result empty and sets the problem text.
 */
#include "tests/monkey/button_commands.h"

#include <cstdlib>
#include <limits>
#include <optional>

#include "core/pin_table.h"
#include "ui/object_names.h"

namespace pimask::monkey {

namespace {

// The title band ends where the dir section's caption starts.
constexpr int kTitleBandBottom = 48;

// The window's bands, split by its two separator bars (at y 288 and 560).
enum class Band { Dir, Exclude, Result };

// Each separator's y belongs to the band below it: 287 is Dir, 288 is Exclude, 560 is Result.
Band BandAt(int y) {
    return y < 288 ? Band::Dir : y < 560 ? Band::Exclude : Band::Result;
}

// One caption in one band and what it calls for. Captions such as "1" occur in two bands, so only
// the pair picks a rule. perPin rules also need a column.
struct CaptionRule {
    const char16_t* caption = nullptr;
    Band band = Band::Dir;
    CommandKind kind{};
    bool perPin = false;
    FillValue value = FillValue::Zero;  // the set-all buttons
};

// clang-format off
constexpr CaptionRule kRules[] = {
    {u"输出",   Band::Dir,     CommandKind::MarkOutput,    true},
    {u"输入",   Band::Dir,     CommandKind::MarkInput,     true},
    {u"不用",   Band::Exclude, CommandKind::MarkUnused,    true},
    {u"使用",   Band::Exclude, CommandKind::MarkUsed,      true},
    {u"1",      Band::Dir,     CommandKind::Fill,          false, FillValue::One},
    {u"0",      Band::Dir,     CommandKind::Fill,          false, FillValue::Zero},
    {u"1",      Band::Exclude, CommandKind::Fill,          false, FillValue::One},
    {u"0",      Band::Exclude, CommandKind::Fill,          false, FillValue::Zero},
    {u"二进制", Band::Dir,     CommandKind::BuildBinary,   false},
    {u"二进制", Band::Exclude, CommandKind::BuildBinary,   false},
    {u"十进制", Band::Dir,     CommandKind::BuildDecimal,  false},
    {u"十进制", Band::Exclude, CommandKind::BuildDecimal,  false},
    {u"结果",   Band::Result,  CommandKind::BuildResult,   false},
    {u"复制",   Band::Result,  CommandKind::CopyResult,    false},
};
// clang-format on

QPoint CentreIn(const QWidget& window, const QWidget& widget) {
    // Maps through all parents up to the window, so widgets nested in different containers can be
    // compared.
    return widget.mapTo(&window, widget.rect().center());
}

// The column whose pin cell in `row` is nearest to x, if one is within half
// a column's pitch (40 pixels).
std::optional<int> ColumnAt(const QWidget& window, Section row, int x) {
    // Stays empty with the distance at its maximum when the row has no cells in the window, and
    // the final test then gives nullopt.
    std::optional<int> nearest;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const PinColumn& column : PinTable) {
        const auto name = ui::CellName(row, column);
        const auto* cell = window.findChild<QWidget*>(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (cell == nullptr) {
            continue;
        }
        const int distance = std::abs(CentreIn(window, *cell).x() - x);
        // Strictly less, so on a tie the earlier column of PinTable stays.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = column.columnIndex;
        }
    }
    // Half the pitch, exclusive. With cells centred at 100 and 140, a button at 115 gets the first
    // (15 against 25), while one at 120 is 20 from both and gets none.
    return nearestDistance < 20 ? nearest : std::nullopt;
}

// Returns the command of the first rule that fits, or nullopt when no rule fits or a per-pin
// button stands near no cell.
std::optional<Command> CommandFor(const QWidget& window, const QPushButton& button) {
    const QPoint centre = CentreIn(window, button);
    const Band band = BandAt(centre.y());
    for (const CaptionRule& rule : kRules) {
        if (button.text() != QString::fromUtf16(rule.caption) || band != rule.band) {
            continue;
        }
        Command command{rule.kind};
        // Only these kinds take their section from the band. The others keep the default, since
        // their kind alone says what they act on.
        if (rule.kind == CommandKind::BuildBinary || rule.kind == CommandKind::BuildDecimal ||
            rule.kind == CommandKind::Fill) {
            command.section = band == Band::Dir ? Section::Dir : Section::Exclude;
        }
        // Rules that are not set-all buttons carry Zero here, so the field is the same for all of
        // them and does not upset comparisons.
        command.value = rule.value;
        if (rule.perPin) {
            // Per-pin rules exist only for the dir and exclude bands, so anything that is not Dir
            // means the exclude row.
            const auto column =
                ColumnAt(window, band == Band::Dir ? Section::Dir : Section::Exclude, centre.x());
            if (!column) {
                return std::nullopt;
            }
            command.columnIndex = *column;
        }
        return command;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ButtonCommand> ExpectedButtonCommands(const QWidget& window, QString& problem) {
    std::vector<ButtonCommand> buttons;
    // findChildren searches the whole widget tree, not just direct children.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // The title band's buttons read a file or the clipboard into the
        // window: outside input, which the monkey does not model.
        if (CentreIn(window, *button).y() < kTitleBandBottom) {
            continue;
        }
        const std::optional<Command> command = CommandFor(window, *button);
        if (!command) {
            problem = button->objectName() + " ('" + button->text() + "') fits no command";
            return {};
        }
        // Compares with the buttons accepted so far, so the message can name both of a clashing
        // pair.
        for (const ButtonCommand& earlier : buttons) {
            if (earlier.command == *command) {
                problem = button->objectName() + " and " + earlier.button->objectName() +
                          " both call for " + Describe(*command);
                return {};
            }
        }
        buttons.push_back({button, *command});
    }
    return buttons;
}

QString Describe(const Command& command) {
    const QString section = command.section == Section::Dir ? "dir" : "exclude";
    // Looked up for each kind, even those that do not print it, so columnIndex must be a valid
    // index in any command passed in.
    const QString gpio = "GPIO " + QString::number(ColumnByIndex(command.columnIndex).gpio);
    const QString value = command.value == FillValue::One ? "\"1\"" : "\"0\"";
    switch (command.kind) {
        case CommandKind::MarkOutput:
            return "MarkOutput " + gpio;
        case CommandKind::MarkInput:
            return "MarkInput " + gpio;
        case CommandKind::MarkUsed:
            return "MarkUsed " + gpio;
        case CommandKind::MarkUnused:
            return "MarkUnused " + gpio;
        case CommandKind::Fill:
            return (command.section == Section::Dir ? "FillDir " : "FillExclude ") + value;
        case CommandKind::BuildBinary:
            return "BuildBinary " + section;
        case CommandKind::BuildDecimal:
            return "BuildDecimal " + section;
        case CommandKind::BuildResult:
            return "BuildResult";
        case CommandKind::CopyResult:
            return "CopyResult";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind is not handled.
    return "?";
}

}  // namespace pimask::monkey
