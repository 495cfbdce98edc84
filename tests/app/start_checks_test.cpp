// What the start-up lines show of the user's settings, and which scale
// factors are refused before the window system starts.
#include <gtest/gtest.h>

#include <QString>

#include "app/platform_check.h"
#include "tests/support/printable_cases.h"
#include "ui/qt_text.h"

namespace pimask::app {
namespace {

// The window's texts are escaped as pimask-cli's messages are, character
// for character.
TEST(PrintableTextTest, EscapesAsTheCommandLineDoes) {
    for (const test::PrintableCase& c : test::PrintableCases()) {
        const QString text =
            QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
        EXPECT_EQ(ui::PrintableText(text).toStdString(), c.shown) << c.what;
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
