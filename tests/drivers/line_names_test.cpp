// hal_gpio's line names: the known tables and the chip the header is on.
#include "drivers/line_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

#include "drivers/driver_error.h"
#include "tests/support/temp_files.h"

namespace pimask::drivers {
namespace {

// Two lines come before the header names, so table entry i sits at line i + 2, where GPIO2 has
// offset 2.
std::vector<std::string> Chip(const LineNameTable& header) {
    std::vector<std::string> lines{"ID_SDA", "ID_SCL"};
    lines.insert(lines.end(), header.begin(), header.end());
    lines.insert(lines.end(), 26, "");  // the lines beyond the header
    return lines;
}

TEST(LineNames, Pi4TableDiffersWhereItsKernelsDo) {
    const LineNameTable pi4 = KnownLineNames(Naming::Pi4);
    const LineNameTable pi5 = KnownLineNames(Naming::Pi5);
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < pi4.size(); ++i) {
        if (pi4[i] != pi5[i]) {
            // Written as the Pi 5 name, then the Pi 4 name, in table order.
            differing.push_back(pi5[i] + "=" + pi4[i]);
        }
    }
    EXPECT_EQ(differing, (std::vector<std::string>{
                             "GPIO2=SDA1", "GPIO3=SCL1", "GPIO4=GPIO_GCLK", "GPIO7=SPI_CE1_N",
                             "GPIO8=SPI_CE0_N", "GPIO9=SPI_MISO", "GPIO10=SPI_MOSI",
                             "GPIO11=SPI_SCLK", "GPIO14=TXD1", "GPIO15=RXD1"}));
    // Names from either table lead to the same column, and an unknown name gives a null pointer
    // instead of an exception.
    EXPECT_EQ(ColumnByKnownLineName("TXD1")->gpio, 14);
    EXPECT_EQ(ColumnByKnownLineName("GPIO14")->gpio, 14);
    EXPECT_EQ(ColumnByKnownLineName("GPIO1"), nullptr);
}

TEST(LineNames, TakesTheChipThatCarriesTheHeader) {
    // Neither chip may match: the first is long enough but has none of the names, the second has
    // right names but just two lines.
    const std::vector<std::string> other(32, "unnamed");
    const std::vector<std::string> small{"GPIO2", "GPIO3"};
    // The matching chip comes last, so the search has to go past the others.
    EXPECT_EQ(HeaderLineNames({other, small, Chip(KnownLineNames(Naming::Pi4))}),
              KnownLineNames(Naming::Pi4));
    // The machine's own names win, even those of neither table.
    LineNameTable custom = KnownLineNames(Naming::Pi5);
    custom[0] = "HAT_SDA";
    // One renamed line must not hide the header, and the names come back as the chip gives them,
    // not as the table has them.
    EXPECT_EQ(HeaderLineNames({Chip(custom)}), custom);
    EXPECT_EQ(HeaderLineNames({other, small}), std::nullopt);
    EXPECT_EQ(HeaderLineNames({}), std::nullopt);
}

// A Pi 5 chip whose line 22 carries `name`, and a plan with GPIO22 and
// GPIO23 as inputs: what encode, fit and the window write for hal_gpio.
struct NameCase {
    std::string name;
    std::string problem;  // a piece of the refusal; empty: the name is taken
};

class ChipLineName : public testing::TestWithParam<NameCase> {};

TEST_P(ChipLineName, IsRefusedWithTheLineNumberOrTaken) {
    LineNameTable chip = KnownLineNames(Naming::Pi5);
    chip[22 - kFirstGpio] = GetParam().name;
    // The chip is found by its other lines, with line 22's name as it is.
    const LineNameTable header = HeaderLineNames({Chip(chip)}).value_or(LineNameTable{});
    ASSERT_EQ(header, chip);
    Plan plan{};
    plan[22 - kFirstGpio] = Role::Input;
    plan[23 - kFirstGpio] = Role::Input;
    if (GetParam().problem.empty()) {
        EXPECT_NO_THROW(CheckLineNames(plan, header));
        return;
    }
    try {
        CheckLineNames(plan, header);
        ADD_FAILURE() << "'" << GetParam().name << "' was taken";
    } catch (const DriverError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("GPIO22 (pin 15)"), std::string::npos) << message;
        EXPECT_NE(message.find("line 22 of the GPIO chip"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
    // An unused line's name is never written, so it stops nothing.
    Plan others{};
    others[24 - kFirstGpio] = Role::Input;
    EXPECT_NO_THROW(CheckLineNames(others, header));
}

INSTANTIATE_TEST_SUITE_P(
    LineNames, ChipLineName,
    testing::Values(NameCase{"", "has no name"}, NameCase{"a,b", "','"}, NameCase{"x y", "a blank"},
                    NameCase{"outputs=GPIO4", "'='"}, NameCase{"#x", "'#'"},
                    NameCase{"$HOME", "'$'"}, NameCase{"[A]B", "'['"},
                    NameCase{"GPIO23", "also the name of line 23"},
                    NameCase{"\x1b[2J", "a control byte"}, NameCase{"\xff\xfe", "the byte"},
                    NameCase{"a\tb", "a control byte"}, NameCase{"q\"", "'\"'"},
                    NameCase{"GPIO22", ""}, NameCase{"PIN_15", ""}));

// What stands at /dev/gpiochipN but is no character device (a pipe nobody
// writes, a plain file) is passed over, never waited for.
TEST(LineNames, ChipsThatAreNoDevicesAreNotWaitedFor) {
    const test::TempFiles files;
    ASSERT_EQ(mkfifo(files.Path("gpiochip0").c_str(), 0600), 0);
    files.Write("gpiochip1", "GPIO0\n");
    std::packaged_task<std::vector<std::vector<std::string>>()> read(
        [&files] { return ReadGpioChipLineNames(files.Path("")); });
    std::future<std::vector<std::vector<std::string>>> chips = read.get_future();
    std::thread(std::move(read)).detach();  // left blocked if it hangs
    ASSERT_EQ(chips.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "reading the chips waits on a pipe";
    for (const std::vector<std::string>& chip : chips.get()) {
        EXPECT_TRUE(chip.empty());
    }
}

}  // namespace
}  // namespace pimask::drivers
