// hal_gpio's line names: the known tables and the chip the header is on.
#include "drivers/line_names.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pimask::drivers
