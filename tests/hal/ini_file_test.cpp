// Looking up INI entries the way LinuxCNC's INI reader (inifile.cc) does.
#include "hal/ini_file.h"

#include <gtest/gtest.h>

namespace pimask::hal {
namespace {

IniFile Ini(std::string_view text) {
    return IniFile(SplitLines(text, "m.ini"));
}

std::optional<std::string> Value(const IniFile& ini, std::string_view key, std::string_view section,
                                 int num = 1) {
    const std::optional<IniValue> value = ini.Find(key, section, num);
    return value ? std::optional(value->value) : std::nullopt;
}

TEST(IniFileTest, FindsValuesAsLinuxCncDoes) {
    const IniFile ini =
        Ini("[EMC]\n"
            "HALFILE = wrong.hal\n"
            "[HAL]\n"
            "; HALFILE = commented.hal\n"
            "  HALFILE =  core.hal   \t\n"
            "HALFILES = other.hal\n"
            "HALFILE=io.hal # not a comment\n"
            "HALFILE = long\\\n"
            "name.hal\n"
            "HALFILE =\n"
            "HALFILE = after-empty.hal\n"
            "[DISPLAY]\n"
            "HALFILE = display.hal\n"
            "[HAL]\n"
            "HALFILE = second-section.hal\n");
    EXPECT_EQ(Value(ini, "HALFILE", "HAL", 1), "core.hal");
    EXPECT_EQ(Value(ini, "HALFILE", "HAL", 2), "io.hal # not a comment");
    EXPECT_EQ(Value(ini, "HALFILE", "HAL", 3), "longname.hal");
    // An empty value ends the list, as LinuxCNC's loop over HALFILE stops there.
    EXPECT_EQ(Value(ini, "HALFILE", "HAL", 4), std::nullopt);
    std::vector<std::string> all;
    for (const IniValue& value : ini.FindAll("HALFILE", "HAL")) {
        all.push_back(value.value);
    }
    EXPECT_EQ(all,
              (std::vector<std::string>{"core.hal", "io.hal # not a comment", "longname.hal"}));
    const std::optional<IniValue> third = ini.Find("HALFILE", "HAL", 3);
    const SourceLine* line = third ? third->line : nullptr;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->number, 8);  // where the continued entry starts
    // Only the first [HAL] counts; an empty section means the whole file.
    EXPECT_EQ(Value(ini, "HALFILE", "DISPLAY"), "display.hal");
    EXPECT_EQ(Value(ini, "HALFILE", ""), "wrong.hal");
    EXPECT_EQ(Value(ini, "HALFILE", "NONE"), std::nullopt);
}

TEST(IniFileTest, ReportsALineTooLongForLinuxCnc) {
    const std::string longest = "A = " + std::string(kIniLineLimit - 5, 'x');
    EXPECT_EQ(Ini("[HAL]\n" + longest + "\n").LongLine(), nullptr);
    EXPECT_EQ(Ini("[HAL]\n" + longest + "x\n").LongLine()->number, 2);
}

// An entry is KEY's when KEY starts it and a blank or '=' follows, as in
// LinuxCNC: "A B = 1" is an entry of A as well as of "A B", a key a HAL file
// can name in parentheses ("[S](A B)").
TEST(IniFileTest, FindsKeysByTheStartOfTheEntry) {
    const IniFile ini = Ini("[S]\nA B = 1\nA = 2\nA=B = 3\n[T]\nA B = 4\n");
    EXPECT_EQ(Value(ini, "A", "S", 1), "1");
    EXPECT_EQ(Value(ini, "A", "S", 2), "2");
    EXPECT_EQ(Value(ini, "A", "S", 3), "B = 3");
    EXPECT_EQ(Value(ini, "A B", "S"), "1");
    EXPECT_EQ(Value(ini, "A=B", "S"), "3");
    EXPECT_EQ(Value(ini, "A B", ""), "1");
    EXPECT_EQ(*ini.FindValue("A B", "T"), "4");
    EXPECT_EQ(*ini.FindValue("A", "T"), "4");
    EXPECT_EQ(ini.FindValue("B", "S"), nullptr);
}

TEST(IniFileTest, ReportsCarriageReturns) {
    EXPECT_EQ(Ini("[HAL]\r\nA = 1\r\n").DosLineEnding()->number, 1);
    EXPECT_EQ(Ini("[HAL]\r\nA = 1\r\n").EmbeddedCarriageReturn(), nullptr);
    EXPECT_EQ(Ini("[HAL]\nA = 1\r2\n").EmbeddedCarriageReturn()->number, 2);
    EXPECT_EQ(Value(Ini("[HAL]\r\nA = 1\r\n"), "A", "HAL"), "1");
}

}  // namespace
}  // namespace pimask::hal
