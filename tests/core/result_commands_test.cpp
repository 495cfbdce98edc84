/*
 * Checks the last steps of the form's work: joining the two decimal boxes into a loadrt line,
 * handing that line to a clipboard, and running the same steps as command values. Each test builds
 * its own FormState and changes it through the command functions or SetText, then reads the boxes
 * back. A fake clipboard stands in for the real one and keeps what it was given. The last test
 * runs each command on one form and the direct call on another, and expects equal forms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commands.h"

namespace pimask {
namespace {

class FakeClipboard : public Clipboard {
  public:
    bool SetClipboardText(std::string_view text) override {
        // Stores an owned string, as the view may not outlive the call. Refused texts are recorded
        // too, since this comes before the answer.
        calls.emplace_back(text);
        return accept;
    }
    bool accept = true;
    std::vector<std::string> calls;
};

TEST(BuildResult, JoinsTheDecimalBoxesAsTheyStand) {
    struct Case {
        std::string dir, exclude, line;
    };
    const Case cases[] = {
        {"0", "0", "loadrt hal_pi_gpio dir=0 exclude=0"},
        {"32768", "67076095", "loadrt hal_pi_gpio dir=32768 exclude=67076095"},
        {"", "", "loadrt hal_pi_gpio dir= exclude="},
        {"", "7", "loadrt hal_pi_gpio dir= exclude=7"},
        {"1-2", "-", "loadrt hal_pi_gpio dir=1-2 exclude=-"},
    };
    for (const Case& c : cases) {
        FormState form;
        // Old text in the box shows that building replaces it and does not append.
        form.SetText(TextBox::Result, "typed over");
        form.SetText(TextBox::DirDecimal, c.dir);
        form.SetText(TextBox::ExcludeDecimal, c.exclude);
        BuildResult(form);
        EXPECT_EQ(form.Text(TextBox::Result), c.line);
        // The fixed parts take 32 characters: 23 up to "dir=" and 9 for " exclude=".
        EXPECT_EQ(form.Text(TextBox::Result).size(), 32 + c.dir.size() + c.exclude.size());
        EXPECT_EQ(form.Text(TextBox::DirDecimal), c.dir);
        EXPECT_EQ(form.Text(TextBox::ExcludeDecimal), c.exclude);
    }
}

TEST(CopyResult, HandsOverTheResultBoxTextAndIgnoresTheOutcome) {
    for (bool accept : {true, false}) {
        FormState form;
        FakeClipboard clipboard;
        clipboard.accept = accept;
        CopyResult(form, clipboard);  // empty box: the empty text is copied
        form.SetText(TextBox::Result, "typed by hand");
        CopyResult(form, clipboard);
        EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"", "typed by hand"}));
        // Comparing whole forms shows that copying altered no other box or cell, whether the
        // clipboard accepted or refused.
        EXPECT_EQ(form, [] {
            FormState expected;
            expected.SetText(TextBox::Result, "typed by hand");
            return expected;
        }());
    }
}

// The typical use, through command values as the window's buttons run them.
TEST(RunCommand, TypicalUseGivesTheGpio17Line) {
    FormState form;
    FakeClipboard clipboard;
    // Order matters: both decimal boxes must be filled before the result joins them. Column 15
    // gives dir = 1 << 15 = 32768, and exclude holds the other 25 bits: 67108863 - 32768 =
    // 67076095.
    const Command clicks[] = {
        {CommandKind::MarkOutput, 15},
        {CommandKind::BuildBinary, 0, Section::Dir},
        {CommandKind::BuildDecimal, 0, Section::Dir},
        {CommandKind::BuildBinary, 0, Section::Exclude},
        {CommandKind::BuildDecimal, 0, Section::Exclude},
        {CommandKind::BuildResult},
        {CommandKind::CopyResult},
    };
    for (const Command& click : clicks) {
        RunCommand(click, form, clipboard);
    }
    EXPECT_EQ(clipboard.calls,
              (std::vector<std::string>{"loadrt hal_pi_gpio dir=32768 exclude=67076095"}));

    // A cell changed afterwards leaves the later boxes with their old texts.
    RunCommand({CommandKind::MarkOutput, 16}, form, clipboard);
    // Only the join runs again, so it reads the decimal boxes built before column 16 changed.
    RunCommand({CommandKind::BuildResult}, form, clipboard);
    EXPECT_EQ(form.Text(TextBox::Result), "loadrt hal_pi_gpio dir=32768 exclude=67076095");
}

TEST(RunCommand, DispatchesEveryKindWithItsArguments) {
    FakeClipboard clipboard;
    FormState viaCommands;
    FormState direct;
    RunCommand({CommandKind::MarkUsed, 3}, viaCommands, clipboard);
    MarkUsed(direct, ColumnByIndex(3));
    RunCommand({CommandKind::MarkUnused, 4}, viaCommands, clipboard);
    MarkUnused(direct, ColumnByIndex(4));
    RunCommand({CommandKind::MarkOutput, 5}, viaCommands, clipboard);
    MarkOutput(direct, ColumnByIndex(5));
    // Column 5 was just marked as output, so this also covers changing a role already set.
    RunCommand({CommandKind::MarkInput, 5}, viaCommands, clipboard);
    MarkInput(direct, ColumnByIndex(5));
    RunCommand({CommandKind::Fill, 0, Section::Dir, FillValue::One}, viaCommands, clipboard);
    Fill(direct, Section::Dir, FillValue::One);
    RunCommand({CommandKind::Fill, 0, Section::Exclude, FillValue::Zero}, viaCommands, clipboard);
    Fill(direct, Section::Exclude, FillValue::Zero);
    RunCommand({CommandKind::BuildBinary, 0, Section::Exclude}, viaCommands, clipboard);
    BuildBinary(direct, Section::Exclude);
    RunCommand({CommandKind::BuildDecimal, 0, Section::Exclude}, viaCommands, clipboard);
    BuildDecimal(direct, Section::Exclude);
    EXPECT_EQ(viaCommands, direct);
    // Equal forms alone would also pass if neither side did anything; the zeros from the last
    // Fill, one per column, rule that out.
    EXPECT_EQ(direct.Text(TextBox::ExcludeBinary), std::string(26, '0'));
}

}  // namespace
}  // namespace pimask
