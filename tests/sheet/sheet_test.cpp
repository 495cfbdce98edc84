// The wiring sheet as a library: the 40 pins against the board's table and
// the driver model, the signals as halcmd links them, and the
// configurations it refuses to draw.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/header_table.h"
#include "drivers/decode.h"
#include "drivers/driver_error.h"
#include "drivers/line_names.h"
#include "hal/configuration.h"
#include "halcheck/decode_line.h"
#include "sheet/sheet_svg.h"
#include "sheet/wiring_sheet.h"
#include "tests/support/temp_files.h"

namespace pimask::sheet {
namespace {

using drivers::Driver;
using test::TempFiles;

// front() refers into a list that is gone at the end of the statement, so the configuration is
// returned by value.
hal::Configuration Load(const std::string& path) {
    return hal::LoadConfigurations({path}, std::nullopt, hal::LoadSettings{}).front();
}

// The sheet drawn, or a test failure where it was refused.
const WiringSheet& Drawn(const ConfigurationSheet& drawn) {
    // An exception, because the fatal assertions work only in functions that return void. The
    // reference returned points into the argument, which must outlive its use.
    if (!drawn.sheet) {
        throw std::runtime_error("no sheet drawn");
    }
    return *drawn.sheet;
}

// Entry i holds header pin i + 1. For a number outside the header at() throws, and 0 does so too,
// as it wraps round to a huge index.
const SheetPin& PinOf(const WiringSheet& sheet, int number) {
    return sheet.pins.at(static_cast<std::size_t>(number - 1));
}

// Each header pin's signals, as "halPin=signal".
std::map<int, std::vector<std::string>> Links(const WiringSheet& sheet) {
    // Pins without a link get no key, so comparing the whole map also shows that nothing else is
    // linked.
    std::map<int, std::vector<std::string>> links;
    for (const SheetPin& pin : sheet.pins) {
        for (const SheetSignal& signal : pin.linked) {
            links[pin.board->number].push_back(signal.halPin + "=" + signal.signal);
        }
    }
    return links;
}

TEST(HeaderTable, HoldsEveryGpioLineOnItsPinAndTheBoardsSupplies) {
    int gpioPins = 0;
    // The lookup by number must return the very entry of the table, not an equal copy, hence the
    // comparison of addresses. A GPIO pin and its column have to point at each other, and every
    // other kind must have no column from either side.
    for (const HeaderPin& pin : HeaderTable) {
        EXPECT_EQ(&HeaderPinByNumber(pin.number), &pin);
        const PinColumn* column = ColumnOf(pin);
        if (pin.kind == HeaderPinKind::Gpio) {
            ASSERT_NE(column, nullptr) << pin.number;
            EXPECT_EQ(column->headerPin, pin.number);
            EXPECT_EQ(pin.name, "GPIO" + std::to_string(column->gpio));
            ++gpioPins;
        } else {
            EXPECT_EQ(column, nullptr) << pin.number;
            EXPECT_EQ(ColumnByHeaderPin(pin.number), nullptr) << pin.number;
        }
    }
    EXPECT_EQ(gpioPins, kColumnCount);
    // These are 2 + 2 + 8 + 2 = 14 pins, which leaves 26 of the 40 for the GPIO lines.
    const std::map<HeaderPinKind, std::vector<int>> supplies{
        {HeaderPinKind::Supply3V3, {1, 17}},
        {HeaderPinKind::Supply5V, {2, 4}},
        {HeaderPinKind::Ground, {6, 9, 14, 20, 25, 30, 34, 39}},
        {HeaderPinKind::IdEeprom, {27, 28}},
    };
    for (const auto& [kind, numbers] : supplies) {
        for (const int number : numbers) {
            EXPECT_EQ(HeaderPinByNumber(number).kind, kind) << number;
        }
    }
}

// The driver manual's example line, and hal_gpio's with both kinds of
// names: each line's role and pins are the driver model's.
TEST(SheetOfLoadLine, GivesEachPinTheDriversRoleAndPins) {
    // Bits 0 and 1 are clear in 0x1F64BF8, so the first line uses GPIO2 and GPIO3, the I2C lines.
    // The second uses SDA1 and TXD1, the console's transmit line. That is where the warnings
    // expected below come from.
    for (const std::string line : {
             "loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8",
             "loadrt hal_gpio inputs=GPIO22,SDA1 outputs=GPIO17,TXD1",
         }) {
        drivers::Warnings warnings;
        const WiringSheet sheet = SheetOfLoadLine(line, nullptr, warnings);
        // Takes DecodeLine's warnings, so that the list checked below is filled by SheetOfLoadLine
        // alone.
        drivers::Warnings ignored;
        const drivers::DecodedLine decoded = halcheck::DecodeLine(line, ignored);
        EXPECT_EQ(sheet.driver, decoded.driver);
        EXPECT_EQ(sheet.loadLine, line);
        for (const SheetPin& pin : sheet.pins) {
            const PinColumn* column = ColumnOf(*pin.board);
            if (column == nullptr) {
                EXPECT_EQ(pin.role, Role::Unused) << line << " pin " << pin.board->number;
                EXPECT_TRUE(pin.halPins.empty());
                continue;
            }
            EXPECT_EQ(pin.role, RoleOf(decoded.plan, *column))
                << line << " pin " << pin.board->number;
        }
        EXPECT_FALSE(warnings.empty()) << line;  // both use a line of I2C or the console
    }
    drivers::Warnings warnings;
    const WiringSheet gpio = SheetOfLoadLine(
        "loadrt hal_gpio inputs=GPIO22,SDA1 outputs=GPIO17,TXD1", nullptr, warnings);
    // The HAL pins carry the name used in the load line, SDA1 and not GPIO2. An input has two
    // pins, the second one inverted, and an output has one.
    EXPECT_EQ(PinOf(gpio, 3).halPins,
              (std::vector<std::string>{"hal_gpio.SDA1-in", "hal_gpio.SDA1-in-not"}));
    EXPECT_EQ(PinOf(gpio, 8).halPins, std::vector<std::string>{"hal_gpio.TXD1-out"});
    // A leading 0 makes the number octal, in which 8 is no digit, so the line is refused instead
    // of being read as 8.
    EXPECT_THROW(SheetOfLoadLine("loadrt hal_pi_gpio dir=08 exclude=0", nullptr, warnings),
                 drivers::DriverError);
    // hal_gpio also takes the ID EEPROM's lines, GPIO 0 and 1.
    const WiringSheet id = SheetOfLoadLine(
        "loadrt hal_gpio inputs=ID_SDA outputs=GPIO1 invert=GPIO1", nullptr, warnings);
    // These two header pins have no column in the table, yet they get a role, HAL pins and
    // modifiers when hal_gpio uses them.
    EXPECT_EQ(PinOf(id, 27).role, Role::Input);
    EXPECT_EQ(PinOf(id, 27).halPins,
              (std::vector<std::string>{"hal_gpio.ID_SDA-in", "hal_gpio.ID_SDA-in-not"}));
    EXPECT_EQ(PinOf(id, 28).halPins, std::vector<std::string>{"hal_gpio.GPIO1-out"});
    EXPECT_EQ(PinOf(id, 28).modifiers, std::vector<std::string>{"invert"});
}

TEST(SheetOfLoadLine, ShowsHalGpiosModifiersOnTheLinesTheyName) {
    drivers::Warnings warnings;
    // GPIO22 is named in all of invert, reset and pullup but is an input, so the sheet shows only
    // invert and pullup on its header pin 15. GPIO17 and GPIO18 are on header pins 11 and 12,
    // GPIO27 on 13.
    const WiringSheet sheet = SheetOfLoadLine(
        "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17,GPIO18 invert=GPIO17,GPIO22 "
        "reset=GPIO18,GPIO22 pullup=GPIO22 opendrain=GPIO27",
        nullptr, warnings);
    EXPECT_EQ(PinOf(sheet, 11).modifiers, std::vector<std::string>{"invert"});
    EXPECT_EQ(PinOf(sheet, 12).modifiers, std::vector<std::string>{"reset"});
    EXPECT_EQ(PinOf(sheet, 15).modifiers, (std::vector<std::string>{"invert", "pullup"}));
    // Reset changes outputs only; GPIO27 is in neither list: the driver has
    // no line to apply it to.
    EXPECT_TRUE(PinOf(sheet, 13).modifiers.empty());
}

// net with arrows and several pins, the link commands, and what unlinkp
// and delsig take away again.
TEST(SheetOfConfiguration, LinksSignalsAsHalcmdDoes) {
    TempFiles files;
    const std::string path =
        files.Write("mill.hal",
                    "loadrt hal_gpio inputs=GPIO22,GPIO23,GPIO24 outputs=GPIO17,GPIO18,GPIO27\n"
                    "addf hal_gpio.read servo-thread\n"
                    "addf hal_gpio.write servo-thread\n"
                    "net x-step <= stepgen.0.step => hal_gpio.GPIO17-out\n"
                    "net home-x hal_gpio.GPIO22-in-not joint.0.home-sw-in\n"
                    "net estop-in hal_gpio.GPIO22-in\n"
                    "linksp spindle-on hal_gpio.GPIO18-out\n"
                    "linkps hal_gpio.GPIO23-in probe\n"
                    "linkpp hal_gpio.GPIO24-in hal_gpio.GPIO27-out\n"
                    "net old hal_gpio.GPIO24-in-not\n"
                    "unlinkp hal_gpio.GPIO24-in-not\n");
    const ConfigurationSheet drawn = SheetOfConfiguration(Load(path), std::nullopt, nullptr);
    ASSERT_TRUE(drawn.sheet.has_value());
    // linkpp makes a signal with the name of its first pin, so pins 18 and 13 both show
    // hal_gpio.GPIO24-in as the signal. Pin 15 lists estop-in first although the file links home-x
    // earlier: the order is that of the HAL pins. The signal old was unlinked again and must leave
    // no trace on pin 18.
    const std::map<int, std::vector<std::string>> expected{
        {11, {"hal_gpio.GPIO17-out=x-step"}},
        {15, {"hal_gpio.GPIO22-in=estop-in", "hal_gpio.GPIO22-in-not=home-x"}},
        {12, {"hal_gpio.GPIO18-out=spindle-on"}},
        {16, {"hal_gpio.GPIO23-in=probe"}},
        {18, {"hal_gpio.GPIO24-in=hal_gpio.GPIO24-in"}},
        {13, {"hal_gpio.GPIO27-out=hal_gpio.GPIO24-in"}},
    };
    EXPECT_EQ(Links(Drawn(drawn)), expected);
    EXPECT_EQ(SignalsText(PinOf(Drawn(drawn), 15)), "estop-in, home-x (not)");
    EXPECT_EQ(Drawn(drawn).name, "mill.hal");

    // The exclude mask leaves bits 15 and 25 free, GPIO17 and GPIO27, and dir makes GPIO17 the
    // output on header pin 11. Deleting signal a takes its link away, so only the input on pin 13
    // remains in the map.
    files.Write("delsig.hal",
                "loadrt hal_pi_gpio dir=32768 exclude=33521663\n"
                "addf hal_pi_gpio.read t\naddf hal_pi_gpio.write t\n"
                "net a hal_pi_gpio.pin-11-out\nnet b hal_pi_gpio.pin-13-in\ndelsig a\n");
    const ConfigurationSheet deleted =
        SheetOfConfiguration(Load(files.Path("delsig.hal")), std::nullopt, nullptr);
    ASSERT_TRUE(deleted.sheet.has_value());
    EXPECT_EQ(Links(Drawn(deleted)),
              (std::map<int, std::vector<std::string>>{{13, {"hal_pi_gpio.pin-13-in=b"}}}));
}

TEST(SheetOfConfiguration, NamesTheMachineOfTheIni) {
    TempFiles files;
    files.Write("io.hal",
                "loadrt hal_pi_gpio dir=32768 exclude=67076095\n"
                "addf hal_pi_gpio.write servo-thread\nnet x-step hal_pi_gpio.pin-11-out\n");
    const std::string ini =
        files.Write("mill.ini", "[EMC]\nMACHINE = Shop mill\n[HAL]\nHALFILE = io.hal\n");
    // Opened through an INI the sheet takes the name from [EMC]MACHINE; the HAL file loaded on its
    // own above gave its file name.
    const ConfigurationSheet drawn = SheetOfConfiguration(Load(ini), std::nullopt, nullptr);
    ASSERT_TRUE(drawn.sheet.has_value());
    EXPECT_EQ(Drawn(drawn).name, "Shop mill");
    // Only the length is checked, so the result does not depend on the day of the run.
    EXPECT_EQ(Drawn(drawn).date.size(), 10U);
}

// Each refusal comes with check's error, or one about the drivers.
TEST(SheetOfConfiguration, RefusesWhatCheckRefusesAndNoDriverOrTwo) {
    TempFiles files;
    struct Case {
        std::string text;
        std::optional<Driver> asked;
        std::string words;
    };
    // 67108863 is 2^26 - 1, every line excluded, so in the first row the driver creates no pin at
    // all and the net has nothing to link to. In the last row the configuration itself is fine,
    // and only the driver asked for does not match.
    const std::vector<Case> cases{
        {"loadrt hal_pi_gpio dir=0 exclude=67108863\nnet a hal_pi_gpio.pin-11-out\n", std::nullopt,
         "Pin 'hal_pi_gpio.pin-11-out' does not exist"},
        {"loadrt hal_pi_gpio dir=08 exclude=0\n", std::nullopt, "trailing garbage"},
        {"loadrt stepgen step_type=0\n", std::nullopt, "loads neither hal_pi_gpio nor hal_gpio"},
        {"loadrt hal_pi_gpio dir=0 exclude=67108863\nloadrt hal_gpio\n", std::nullopt,
         "loads both hal_pi_gpio and hal_gpio"},
        {"loadrt hal_pi_gpio dir=0 exclude=67108863\n", Driver::Gpio,
         "--driver hal_gpio, but the configuration does not load it"},
    };
    for (const Case& each : cases) {
        const std::string path = files.Write("refused.hal", each.text);
        const ConfigurationSheet drawn = SheetOfConfiguration(Load(path), each.asked, nullptr);
        EXPECT_FALSE(drawn.sheet.has_value()) << each.text;
        // Fatal, because front() on an empty list of findings is undefined.
        ASSERT_FALSE(drawn.refusal.findings.empty()) << each.text;
        EXPECT_NE(drawn.refusal.findings.front().message.find(each.words), std::string::npos)
            << drawn.refusal.findings.front().message;
    }
}

// The window's cells may differ from the file it opened: a link to a pin
// their line does not create is a note, never a signal on another pin.
TEST(SheetOfPlan, NotesLinksToPinsItsLineDoesNotCreate) {
    TempFiles files;
    const std::string path =
        files.Write("mill.hal",
                    "loadrt hal_pi_gpio dir=32768 exclude=33521663\n"
                    "net x-step hal_pi_gpio.pin-11-out\nnet x-home hal_pi_gpio.pin-13-in\n");
    // The plan starts with every line unused; the two set here are GPIO17 and GPIO27. The file has
    // GPIO27 as an input, so its pin-13-in meets a plan that creates pin-13-out, and the signal
    // x-home must not move over to that output.
    Plan plan{};
    plan[Index(*ColumnByGpio(17))] = Role::Output;
    plan[Index(*ColumnByGpio(27))] = Role::Output;
    const hal::Configuration configuration = Load(path);
    const WiringSheet sheet = SheetOfPlan(
        plan, Driver::PiGpio, drivers::KnownLineNames(drivers::Naming::Pi5), &configuration);
    EXPECT_EQ(Links(sheet),
              (std::map<int, std::vector<std::string>>{{11, {"hal_pi_gpio.pin-11-out=x-step"}}}));
    EXPECT_EQ(PinOf(sheet, 13).halPins, std::vector<std::string>{"hal_pi_gpio.pin-13-out"});
    ASSERT_EQ(sheet.notes.size(), 1U);
    EXPECT_NE(sheet.notes.front().find("x-home is linked to hal_pi_gpio.pin-13-in"),
              std::string::npos);
    // The load line comes from the plan, not from the file: dir is 2^15 + 2^25 = 33587200 where
    // the file has 32768. Exclude is the same in both, because the same two lines are in use.
    EXPECT_EQ(sheet.loadLine, "loadrt hal_pi_gpio dir=33587200 exclude=33521663");
}

// Whatever a name holds, it reaches the drawing printable and escaped, and
// a long one is cut with its whole self under the legend.
TEST(SheetSvg, EscapesAndShortensTheConfigurationsTexts) {
    TempFiles files;
    // The first signal name holds markup characters and a terminal sequence with the ESC and BEL
    // control characters. The character after each hex escape is no hex digit, as it would
    // otherwise be read into the number.
    const std::string path =
        files.Write("odd.hal",
                    "loadrt hal_pi_gpio dir=32768 exclude=33521663\n"
                    "addf hal_pi_gpio.read t\naddf hal_pi_gpio.write t\n"
                    "net <a&b>\x1b]0;x\x07 hal_pi_gpio.pin-11-out\n"
                    "net a-signal-name-far-longer-than-the-column hal_pi_gpio.pin-13-in\n");
    const ConfigurationSheet drawn = SheetOfConfiguration(Load(path), std::nullopt, nullptr);
    ASSERT_TRUE(drawn.sheet.has_value());
    const std::string svg = SheetSvg(Drawn(drawn));
    // Control characters become visible text, \e for ESC and \a for BEL, and the markup characters
    // become entities. The next two checks make sure that neither raw form is left anywhere in the
    // drawing.
    EXPECT_NE(svg.find("&lt;a&amp;b&gt;\\e]0;x\\a"), std::string::npos);
    EXPECT_EQ(svg.find('\x1b'), std::string::npos);
    EXPECT_EQ(svg.find("<a&"), std::string::npos);
    // The full name must appear twice: as the numbered entry under the legend, for print, and as
    // the title element, which a viewer shows as a tooltip.
    EXPECT_NE(svg.find("[1] a-signal-name-far-longer-than-the-column"), std::string::npos);
    EXPECT_NE(svg.find("<title>a-signal-name-far-longer-than-the-column</title>"),
              std::string::npos);
}

// A load line too long for one text line is cut after its commas, never
// inside a line's name, and kept whole as the tooltip.
TEST(SheetSvg, CutsALongLoadLineAfterItsCommas) {
    // 26 outputs make a line of 197 characters, so with at most 96 in a piece it takes three
    // pieces or more.
    std::string line = "loadrt hal_gpio outputs=GPIO2";
    for (int gpio = 3; gpio <= 27; ++gpio) {
        line += ",GPIO" + std::to_string(gpio);
    }
    drivers::Warnings warnings;
    const std::string svg = SheetSvg(SheetOfLoadLine(line, nullptr, warnings));
    EXPECT_NE(svg.find("<title>" + line + "</title>"), std::string::npos);
    // Finds the pieces by the exact attributes of their text elements. If the drawing changes
    // those, the loop finds nothing, joined stays empty and the last comparison fails.
    const std::string mono = R"(monospace" font-size="11" text-anchor="start" fill="#000000">)";
    std::string joined;
    for (std::size_t at = svg.find(mono); at != std::string::npos; at = svg.find(mono, at + 1)) {
        const std::size_t start = at + mono.size();
        const std::string piece = svg.substr(start, svg.find("</text>", start) - start);
        EXPECT_LE(piece.size(), 96U) << piece;
        joined += piece;
        // A piece ends with a comma unless it is the last, which is recognised by the pieces so
        // far adding up to the whole line. joined must therefore be extended before this check.
        EXPECT_TRUE(piece.ends_with(",") || joined == line) << piece;
    }
    EXPECT_EQ(joined, line);
}

}  // namespace
}  // namespace pimask::sheet
