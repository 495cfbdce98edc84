/*
 * Tests the two steps that turn a row of cells into a number: BuildBinary joins the cell texts,
 * GPIO 27 first and GPIO 2 last, into the section's binary box, and BuildDecimal converts that box
 * into the decimal box. The steps share nothing but the FormState, so BuildBinary has to run first
 * for the decimal to reflect the cells. Cell texts are free text, so many cases check what odd
 * input does to the length and value of the string.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/commands.h"
#include "tests/core/recording_observer.h"

namespace pimask {
namespace {

std::string Zeros(int n) {
    return std::string(static_cast<std::size_t>(n), '0');
}
std::string Ones(int n) {
    return std::string(static_cast<std::size_t>(n), '1');
}

// One row set-up with the text expected in each box. A GPIO missing from cells keeps "0" in the
// Dir row and "1" in the Exclude row.
struct RowCase {
    const char* name;
    Section section;
    std::map<int, std::string> cells;  // GPIO -> text; others keep their start text
    std::string binary;
    std::string decimal;
};

// BuildBinary then BuildDecimal on a row set up from the start state.
TEST(BuildBinaryAndDecimal, RowsToBitStringsToDecimal) {
    const std::string fullOne = "\xEF\xBC\x91";
    // GPIO n lands on bit n - 2, so GPIO 17 alone gives 2^15 = 32768, and clearing it in a full
    // exclude row gives 67108863 - 32768 = 67076095. A cell may add more or fewer than one digit:
    // "10" for GPIO 27 makes 27 digits worth 2^26 = 67108864, while an empty GPIO 26 cell shortens
    // the string to 25 digits and moves GPIO 27 down to 2^24 = 16777216.
    const RowCase cases[] = {
        {"dir at start", Section::Dir, {}, Zeros(26), "0"},
        {"exclude at start", Section::Exclude, {}, Ones(26), "67108863"},
        {"GPIO 17 out", Section::Dir, {{17, "1"}}, Zeros(10) + "1" + Zeros(15), "32768"},
        {"GPIO 2 out", Section::Dir, {{2, "1"}}, Zeros(25) + "1", "1"},
        {"GPIO 27 out", Section::Dir, {{27, "1"}}, "1" + Zeros(25), "33554432"},
        {"GPIO 17, 18, 27",
         Section::Dir,
         {{17, "1"}, {18, "1"}, {27, "1"}},
         "1" + Zeros(8) + "11" + Zeros(15),
         "33652736"},
        {"GPIO 17 used", Section::Exclude, {{17, "0"}}, Ones(10) + "0" + Ones(15), "67076095"},
        // Only GPIO 27's cell is normalised.
        {"27 empty", Section::Dir, {{27, ""}}, Zeros(26), "0"},
        {"27 ' 1'", Section::Dir, {{27, " 1"}}, "1" + Zeros(25), "33554432"},
        {"27 '01'", Section::Dir, {{27, "01"}}, "1" + Zeros(25), "33554432"},
        {"27 '+1'", Section::Dir, {{27, "+1"}}, "1" + Zeros(25), "33554432"},
        {"27 full-width 1", Section::Dir, {{27, fullOne}}, "1" + Zeros(25), "33554432"},
        {"27 'abc'", Section::Dir, {{27, "abc"}}, Zeros(26), "0"},
        {"27 '10'", Section::Dir, {{27, "10"}}, "1" + Zeros(26), "67108864"},
        {"27 '2'", Section::Dir, {{27, "2"}}, "2" + Zeros(25), "0"},
        {"27 '-1'", Section::Dir, {{27, "-1"}}, "-1" + Zeros(25), "0"},
        {"26 empty", Section::Dir, {{27, "1"}, {26, ""}}, "1" + Zeros(24), "16777216"},
        {"26 ' 1'", Section::Dir, {{26, " 1"}}, "0 1" + Zeros(24), "0"},
        {"3 '2'", Section::Dir, {{3, "2"}}, Zeros(24) + "20", "0"},
        {"2 '10'", Section::Dir, {{2, "10"}}, Zeros(25) + "10", "2"},
        {"exclude 27 '11'", Section::Exclude, {{27, "11"}}, Ones(27), "134217727"},
        {"27 full-width in exclude",
         Section::Exclude,
         {{27, "\xEF\xBC\x90"}},
         "0" + Ones(25),
         "33554431"},
        // 32 digits with the top bit set show as a negative number.
        {"27 '1000000'", Section::Dir, {{27, "1000000"}}, "1000000" + Zeros(25), "-2147483648"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormState form;
        const Section row = c.section;
        for (const auto& [gpio, text] : c.cells) {
            // The lookup returns a null pointer for a GPIO outside 2 to 27, so a case may name
            // only GPIOs within that range.
            form.SetCellText(row, *ColumnByGpio(gpio), text);
        }
        BuildBinary(form, c.section);
        const TextBox binary = BoxesOf(c.section).binary;
        const TextBox decimal = BoxesOf(c.section).decimal;
        EXPECT_EQ(form.Text(binary), c.binary);
        // "0" is the decimal box's start text, so it must still be there between the two steps.
        EXPECT_EQ(form.Text(decimal), "0") << "BuildBinary must not touch the decimal box";
        BuildDecimal(form, c.section);
        EXPECT_EQ(form.Text(decimal), c.decimal);
    }
}

// The 25 empty cells below GPIO 27 add nothing, and GPIO 27's empty cell is normalised to "0",
// which leaves exactly one digit.
TEST(BuildBinaryAndDecimal, AllCellsEmptyGiveOneZero) {
    for (Section section : {Section::Dir, Section::Exclude}) {
        FormState form;
        const Section row = section;
        for (const PinColumn& column : PinTable) {
            form.SetCellText(row, column, "");
        }
        BuildBinary(form, section);
        EXPECT_EQ(form.Text(BoxesOf(section).binary), "0");
    }
}

// The box is filled directly and the cells stay at their start values, so the result can only come
// from the box. One character other than 0 or 1, a blank included, turns the whole value into 0,
// and so does a 33rd digit. With 32 digits the top bit becomes the sign: 32 ones show as -1.
TEST(BuildDecimal, ReadsWhateverTheBinaryBoxHolds) {
    struct Case {
        std::string binary;
        std::string decimal;
    };
    const Case cases[] = {
        {"", "0"},
        {"101", "5"},
        {" 101", "0"},
        {"101 ", "0"},
        {"10 1", "0"},
        {"102", "0"},
        {"-101", "0"},
        {"\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x91", "0"},
        {Zeros(32), "0"},
        {Ones(31), "2147483647"},
        {"0" + Ones(31), "2147483647"},
        {Ones(32), "-1"},
        {"1" + Zeros(31), "-2147483648"},
        {Ones(33), "0"},
        {Zeros(33), "0"},
        {Zeros(34), "0"},
    };
    for (const Case& c : cases) {
        FormState form;
        form.SetText(TextBox::ExcludeBinary, c.binary);
        BuildDecimal(form, Section::Exclude);
        EXPECT_EQ(form.Text(TextBox::ExcludeDecimal), c.decimal) << '"' << c.binary << '"';
    }
}

// Each command writes its one box and nothing else, and sections stay apart.
TEST(BuildBinaryAndDecimal, WriteOnlyTheirOwnBox) {
    FormState form;
    testing::RecordingObserver observer;
    form.SetObserver(&observer);
    BuildBinary(form, Section::Exclude);
    BuildDecimal(form, Section::Dir);
    // The decimal write is reported although the box already held "0": the observer sees writes,
    // not changes. It also shows that the Dir decimal ignores the Exclude binary built just
    // before.
    EXPECT_EQ(observer.writes,
              (std::vector<std::string>{"二进制编辑框1 text " + Ones(26), "十进制编辑框 text 0"}));
}

// A megabyte in every cell: the bit string holds all of it, and the decimal
// conversion (too many digits) gives 0.
TEST(BuildBinaryAndDecimal, HugeCellsAreJoinedWhole) {
    FormState form;
    const std::string big(1 << 20, '1');
    for (const PinColumn& column : PinTable) {
        form.SetCellText(Section::Dir, column, big);
    }
    // The last column is GPIO 27, whose cell is read as a number and written back. A plain "1"
    // keeps its share at one digit, so the expected size is 25 * 1048576 + 1 = 26214401.
    form.SetCellText(Section::Dir, PinTable.back(), "1");
    BuildBinary(form, Section::Dir);
    EXPECT_EQ(form.Text(TextBox::DirBinary).size(), 25u * big.size() + 1u);
    BuildDecimal(form, Section::Dir);
    EXPECT_EQ(form.Text(TextBox::DirDecimal), "0");
}

}  // namespace
}  // namespace pimask
