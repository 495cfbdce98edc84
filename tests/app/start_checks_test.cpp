// What the start-up lines show of the user's settings, and which scale
// factors are refused before the window system starts.
#include <gtest/gtest.h>

#include <QString>

#include "app/platform_check.h"
#include "app/printable_text.h"

namespace pimask::app {
namespace {

// Expected escapes spell out the UTF-8 bytes, not the code point: U+009B is C2 9B in UTF-8 and
// shows as \xc2\x9b. A backslash is doubled, so that a typed \e cannot be taken for an escape
// character.
TEST(PrintableTextTest, EscapesWhatIsNotPrintableAndKeepsTheRest) {
    struct Case {
        const char* what;
        QString text;
        QString shown;
    };
    // The last row needs surrogate pairs joined before anything is judged: U+E0001 takes two
    // QChars but must come out as the four bytes of one character, while the emoji beside it stays
    // as it is.
    const Case cases[] = {
        {"plain", QStringLiteral("xcb"), QStringLiteral("xcb")},
        {"blank and Chinese", QStringLiteral("树莓派 pi"), QStringLiteral("树莓派 pi")},
        {"clear screen", QStringLiteral("x\x1b[2Jy"), QStringLiteral("x\\e[2Jy")},
        {"named controls", QStringLiteral("\a\b\t\n\v\f\r"),
         QStringLiteral("\\a\\b\\t\\n\\v\\f\\r")},
        {"other controls", QString(QChar(0)) + QChar(0x7F), QStringLiteral("\\x00\\x7f")},
        {"a C1 control", QString(QChar(0x9B)), QStringLiteral("\\xc2\\x9b")},
        {"zero width space", QString(QChar(0x200B)), QStringLiteral("\\xe2\\x80\\x8b")},
        {"byte order mark", QString(QChar(0xFEFF)), QStringLiteral("\\xef\\xbb\\xbf")},
        {"right-to-left override", QStringLiteral("a") + QChar(0x202E) + QStringLiteral("b"),
         QStringLiteral("a\\xe2\\x80\\xaeb")},
        {"backslash", QStringLiteral("a\\e"), QStringLiteral("a\\\\e")},
        {"beyond 16 bits", QString::fromUcs4(U"\U0001F600\U000E0001", 2),
         QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral("\\xf3\\xa0\\x80\\x81")},
    };
    for (const Case& c : cases) {
        // Compared as std::string, which gtest prints as text when a case fails.
        EXPECT_EQ(PrintableText(c.text).toStdString(), c.shown.toStdString()) << c.what;
    }
}

TEST(ScaleFactorFaultTest, RefusesFactorsThatLeaveNothingToDraw) {
    // "nan" needs a check of its own kind, since it compares false with any number and a test for
    // <= 0 lets it through. " -2 " shows that blanks around a number do not hide it and are quoted
    // unchanged.
    const char* const refused[] = {"0", "0.0", "-1", " -2 ", "nan", "inf", "-inf"};
    for (const char* value : refused) {
        EXPECT_EQ(ScaleFactorFault(QString::fromLatin1(value)).toStdString(),
                  "pimask: cannot start: QT_SCALE_FACTOR is '" + std::string(value) +
                      "', not a positive number")
            << value;
    }
    // Qt passes over what is not a number, as the program does.
    const char* const passed[] = {"", "1", "2", "0.5", "abc", "2x"};
    for (const char* value : passed) {
        EXPECT_TRUE(ScaleFactorFault(QString::fromLatin1(value)).isEmpty()) << value;
    }
    // The whole text has to be a number: a leading -1 is not enough, so this value is passed over
    // and its escape sequence never enters a message.
    EXPECT_EQ(ScaleFactorFault(QStringLiteral("-1\x1b[2J")).toStdString(), "") << "not a number";
}

}  // namespace
}  // namespace pimask::app
