// Porting as a library: hal_parport's cfg= and names as hal_parport reads
// and makes them, the mapping, the rewritten texts byte for byte, and each
// refusal with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hal/configuration.h"
#include "port/mapping.h"
#include "port/parport_config.h"
#include "port/parport_names.h"
#include "port/port.h"
#include "port/port_error.h"
#include "port/write_folder.h"
#include "tests/support/temp_files.h"

namespace pimask::port {
namespace {

using drivers::Driver;
using test::TempFiles;

// A row gives the modes that ReadParportCfg must return, port by port; the addresses are not
// compared. A number opens a port, and a mode word applies to the port opened last. "0 Out 1
// input" thus gives two ports: the first keeps its data pins as outputs, the second reads them.
// The letter's case does not matter. The row with nine addresses expects eight ports, so the ninth
// is dropped without an error.
TEST(ParportCfg, ReadsAsHalParportDoes) {
    struct Case {
        std::string cfg;
        std::vector<std::pair<bool, bool>> ports;  // dataIn, controlIn
    };
    const std::vector<Case> cases{
        {"0x378", {{false, false}}},
        {"0x378 in", {{true, false}}},
        {"378_x", {{false, true}}},  // '_' separates, 'x' reads the control pins
        {"0 Out 1 input", {{false, false}, {true, false}}},  // any word starting i/o/x
        {"0xa400 0xac00 in", {{false, false}, {true, false}}},
        {"1 2 3 4 5 6 7 8 9", std::vector<std::pair<bool, bool>>(8, {false, false})},
    };
    for (const Case& c : cases) {
        const std::vector<ParportPort> ports = ReadParportCfg(c.cfg);
        // This has to stop the test on a mismatch: the loop below runs to ports.size() and uses
        // the same index in c.ports, so a longer result would read past the expected list.
        ASSERT_EQ(ports.size(), c.ports.size()) << c.cfg;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            EXPECT_EQ(ports[i].dataIn, c.ports[i].first) << c.cfg;
            EXPECT_EQ(ports[i].controlIn, c.ports[i].second) << c.cfg;
        }
    }
    // The first two texts hold no word once blanks and underscores are taken as separators, so
    // there is no port to make. "epp" begins with none of the mode letters i, o and x, and "lpt1"
    // is neither an address nor a mode.
    for (const std::string bad : {"", "  _ ", "0x378 epp", "lpt1"}) {
        EXPECT_THROW(ReadParportCfg(bad), PortError) << bad;
    }
    // CfgOf takes the arguments of the loadrt line and returns the value without its quotes. With
    // no cfg= among them it falls back to hal_parport's own default address, so a bare loadrt
    // still describes one port.
    EXPECT_EQ(CfgOf({"cfg=\"0x378 in\""}), "0x378 in");
    EXPECT_EQ(CfgOf({}), "0x0278");
}

// The modes act on separate groups of pins. Data pins 2 to 9 turn round with dataIn, and the
// control pins, here 1 and 17, with controlIn. So pin 1 stays an output on the port whose data
// pins are inputs, and pin 2 stays an output on the one that reads its control pins. Status pin 15
// is an input even in plain output mode. Numbers outside 1 to 17 have no direction at all.
TEST(ParportCfg, PinDirectionsFollowTheModes) {
    const ParportPort out{"0", false, false};
    const ParportPort in{"0", true, false};
    const ParportPort x{"0", false, true};
    EXPECT_EQ(PinDirection(out, 2), Direction::Output);
    EXPECT_EQ(PinDirection(in, 9), Direction::Input);
    EXPECT_EQ(PinDirection(in, 1), Direction::Output);
    EXPECT_EQ(PinDirection(x, 17), Direction::Input);
    EXPECT_EQ(PinDirection(x, 2), Direction::Output);
    EXPECT_EQ(PinDirection(out, 15), Direction::Input);
    EXPECT_FALSE(PinDirection(out, 18).has_value());
    EXPECT_FALSE(PinDirection(out, 0).has_value());
}

TEST(ParportNames, TakesApartWhatHalParportMakes) {
    struct Case {
        std::string name;
        ParportObject object;
        int port;
        int db25;
    };
    // Two values stand for something absent: db25 is 0 where the name belongs to a whole port, as
    // in reset-time, and port is -1 where it belongs to all ports, as in read-all. Port numbers
    // end at 7, in step with the eight ports a cfg= can give, so parport.8.read is Other.
    const std::vector<Case> cases{
        {"parport.0.pin-02-out", ParportObject::PinOut, 0, 2},
        {"parport.1.pin-17-out-invert", ParportObject::PinOutInvert, 1, 17},
        {"parport.0.pin-09-out-reset", ParportObject::PinOutReset, 0, 9},
        {"parport.0.pin-10-in", ParportObject::PinIn, 0, 10},
        {"parport.0.pin-10-in-not", ParportObject::PinInNot, 0, 10},
        {"parport.0.reset-time", ParportObject::ResetTime, 0, 0},
        {"parport.2.write", ParportObject::Write, 2, 0},
        {"parport.read-all", ParportObject::ReadAll, -1, 0},
        {"parport.0.pin-2-out", ParportObject::Other, 0, 0},  // %02d: never made
        {"parport.0.debug1", ParportObject::Other, 0, 0},
        {"parport.8.read", ParportObject::Other, -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ParportName> parsed = ParseParportName(c.name);
        ASSERT_TRUE(parsed.has_value()) << c.name;
        const ParportName name = parsed.value_or(ParportName{});
        EXPECT_EQ(name.object, c.object) << c.name;
        // For Other only the kind is compared; the port and pin in those rows are fillers.
        if (c.object != ParportObject::Other) {
            EXPECT_EQ(name.port, c.port) << c.name;
            EXPECT_EQ(name.db25, c.db25) << c.name;
        }
    }
    // No value at all differs from Other: this name belongs to another component, while Other is a
    // name under parport that the port does not know how to carry over.
    EXPECT_FALSE(ParseParportName("sim_parport.0.read").has_value());
}

// Port 0 has all 17 signal pins in use and port 1 has one more. Seventeen GPIO lines have no other
// use on the header, so port 0 takes exactly those, from GPIO4 to GPIO21, and the eighteenth pin
// is the first that must share, getting GPIO14.
TEST(PortMapping, ProposesSafeLinesFirstAndTakesTheMap) {
    std::vector<PinInUse> inUse;
    for (int db25 = 1; db25 <= 17; ++db25) {
        inUse.push_back({{0, db25}, Direction::Output});
    }
    inUse.push_back({{1, 10}, Direction::Input});
    const Mapping proposed = ProposeMapping(inUse, {});
    EXPECT_EQ(proposed.at({0, 1})->gpio, 4);
    EXPECT_EQ(proposed.at({0, 17})->gpio, 21);  // the 17th line with no other use
    EXPECT_EQ(proposed.at({1, 10})->gpio, 14);  // then the serial console's

    // The map may name a line by GPIO number, by header pin or by a bare number, which means the
    // GPIO: pin11 is GPIO17 and 5 is GPIO5. A parallel-port pin without a port prefix is on port
    // 0, so 1.10 is needed for port 1.
    const Mapping fixed = ProposeMapping(inUse, ReadMap("1=GPIO21,2=pin11,1.10=5", inUse));
    EXPECT_EQ(fixed.at({0, 1})->gpio, 21);
    EXPECT_EQ(fixed.at({0, 2})->gpio, 17);
    EXPECT_EQ(fixed.at({1, 10})->gpio, 5);
    EXPECT_EQ(fixed.at({0, 3})->gpio, 4);  // the proposal goes round the fixed lines

    // In order: no line given, a GPIO that is not on the header, a supply pin, no pin number, one
    // pin mapped twice, one line given to two pins, a pin that carries no signal, and a pin of
    // port 1 that the configuration does not use.
    for (const std::string bad :
         {"2", "2=GPIO28", "2=pin1", "x=17", "2=17,2=18", "2=17,3=17", "18=17", "1.2=17"}) {
        EXPECT_THROW(ReadMap(bad, inUse), PortError) << bad;
    }
    // Two ports with 14 pins each make 28, two more than the 26 GPIO lines of the header, so no
    // mapping exists and the proposal has to throw.
    std::vector<PinInUse> tooMany;
    for (int port = 0; port < 2; ++port) {
        for (int db25 = 1; db25 <= 14; ++db25) {
            tooMany.push_back({{port, db25}, Direction::Output});
        }
    }
    EXPECT_THROW(ProposeMapping(tooMany, {}), PortError);
}

class Porting : public ::testing::Test {
  protected:
    // Runs the whole path from file text to result: write the file, load it as a configuration,
    // port it. Each call rewrites the same mill.hal and replaces configuration_, so a test that
    // calls it twice works on the latest text only. An empty map leaves the choice of lines to the
    // proposal.
    PortResult Port(const std::string& text, Driver driver = Driver::PiGpio,
                    const std::string& map = "") {
        const std::string path = files_.Write("mill.hal", text);
        configuration_ = hal::LoadConfigurations({path}, std::nullopt, hal::LoadSettings{}).front();
        PortRequest request;
        request.driver = driver;
        request.map = map;
        return PortConfiguration(request, configuration_);
    }

    // For texts that port to a single file. A fatal assertion cannot be used in a function that
    // returns a value, so a wrong count is recorded and an empty result gives an empty string
    // instead of calling front() on nothing.
    std::string Ported(const std::string& text, Driver driver = Driver::PiGpio,
                       const std::string& map = "") {
        const PortResult result = Port(text, driver, map);
        EXPECT_EQ(result.files.size(), 1U);
        return result.files.empty() ? std::string() : result.files.front().contents;
    }

  private:
    TempFiles files_;
    hal::Configuration configuration_;
};

TEST_F(Porting, KeepsEveryOtherByte) {
    const std::string text =
        "# mill\n"
        "loadrt threads name1=base-thread period1=50000\n"
        "  loadrt hal_parport cfg=\"0x378\"   # the port\n"
        "loadrt probe_parport\n"
        "\n"
        "addf parport.0.read base-thread 1\n"
        "addf stepgen.make-pulses base-thread\n"
        "addf parport.0.write base-thread -1\n"
        "net xstep => parport.0.pin-03-out  # X\n"
        "net home parport.0.pin-10-in\n"
        "\tsetp parport.0.pin-03-out-invert 0\n";
    // Bit n of dir and exclude stands for GPIO n + 2. The proposal gives pin 3 GPIO4 (bit 2,
    // header pin 7) and pin 10 GPIO17 (bit 15, header pin 11). So dir is 4, and exclude is the
    // full 26 bits less both lines: 67108863 - 4 - 32768 = 67076091. The probe_parport line and
    // the setp to 0 vanish with their line ends; indentation, comments and the blank line stay.
    EXPECT_EQ(Ported(text),
              "# mill\n"
              "loadrt threads name1=base-thread period1=50000\n"
              "  loadrt hal_pi_gpio dir=4 exclude=67076091   # the port\n"
              "\n"
              "addf hal_pi_gpio.read base-thread 1\n"
              "addf stepgen.make-pulses base-thread\n"
              "addf hal_pi_gpio.write base-thread -1\n"
              "net xstep => hal_pi_gpio.pin-07-out  # X\n"
              "net home hal_pi_gpio.pin-11-in\n");
}

TEST_F(Porting, InvertsThroughNotBesideTheDriversFunctions) {
    const std::string text =
        "loadrt hal_parport cfg=0x378\n"
        "addf parport.0.read base-thread 1\n"
        "addf parport.0.write base-thread -1\n"
        "net dir parport.0.pin-02-out\n"
        "setp parport.0.pin-02-out-invert 1\n"
        "net lim parport.0.pin-11-in-not\n"
        "net home parport.0.pin-12-in\n"
        "net home-not parport.0.pin-12-in-not\n";
    // The numbers in the new names are header pins: parallel-port pin 11 becomes GPIO27 on header
    // pin 13, while header pin 11 is GPIO17, from parallel-port pin 2. The order in the thread
    // matters. Input inverters go in at position 2, right behind the read at 1, and the output
    // inverter is added at -1 ahead of the write at -1, so each works on values of the same cycle.
    // The signal home already carries pin 12, so its inverter joins that signal; lim has only the
    // inverted pin and needs a new one.
    EXPECT_EQ(Ported(text, Driver::PiGpio, "2=GPIO17,11=GPIO27,12=GPIO22"),
              "loadrt hal_pi_gpio dir=32768 exclude=32473087\n"
              "loadrt not names=not-pin-11-out,not-pin-13-in,not-pin-15-in\n"
              "net pi-pin-11-out not-pin-11-out.out => hal_pi_gpio.pin-11-out\n"
              "net pi-pin-13-in hal_pi_gpio.pin-13-in => not-pin-13-in.in\n"
              "net home not-pin-15-in.in\n"
              "addf hal_pi_gpio.read base-thread 1\n"
              "addf not-pin-13-in base-thread 2\n"
              "addf not-pin-15-in base-thread 2\n"
              "addf not-pin-11-out base-thread -1\n"
              "addf hal_pi_gpio.write base-thread -1\n"
              "net dir not-pin-11-out.in\n"
              "net lim not-pin-13-in.out\n"
              "net home hal_pi_gpio.pin-15-in\n"
              "net home-not not-pin-15-in.out\n");
}

TEST_F(Porting, HalGpioTakesInversionAndDoublestepsReset) {
    const std::string text =
        "loadrt hal_parport cfg=\"0x378 out\"\n"
        "setp parport.0.reset-time 5000\n"
        "addf parport.0.read base-thread\n"
        "addf parport.0.write base-thread\n"
        "addf parport.0.reset base-thread\n"
        "net xstep parport.0.pin-02-out\n"
        "setp parport.0.pin-02-out-reset 1\n"
        "net xdir parport.0.pin-03-out\n"
        "setp parport.0.pin-03-out-invert true\n"
        "net lim parport.0.pin-10-in-not\n";
    // No inverter is loaded here, because hal_gpio inverts by itself: the setp lines for invert
    // and reset disappear into invert= and reset= of the load line. An inverted input needs
    // neither, since the driver offers its own -in-not pin. The reset time stays a setp, under the
    // driver's name for it, with the same 5000.
    EXPECT_EQ(Ported(text, Driver::Gpio, "2=17,3=18,10=22"),
              "loadrt hal_gpio inputs=GPIO22 outputs=GPIO17,GPIO18 invert=GPIO18 reset=GPIO17\n"
              "setp hal_gpio.reset_ns 5000\n"
              "addf hal_gpio.read base-thread\n"
              "addf hal_gpio.write base-thread\n"
              "addf hal_gpio.reset base-thread\n"
              "net xstep hal_gpio.GPIO17-out\n"
              "net xdir hal_gpio.GPIO18-out\n"
              "net lim hal_gpio.GPIO22-in-not\n");
    // The wiring lists the pins in the order 2, 3, 10, so index 1 is the inverted direction output
    // and index 2 the limit input. That input is read through its -not pin, and its signal must
    // still be found.
    const PortResult result = Port(text, Driver::Gpio, "2=17,3=18,10=22");
    ASSERT_EQ(result.wiring.size(), 3U);
    EXPECT_EQ(result.wiring[1].column->gpio, 18);
    EXPECT_TRUE(result.wiring[1].inverted);
    EXPECT_EQ(result.wiring[2].signals, "lim");
}

TEST_F(Porting, TwoPortsShareTheDriversFunctions) {
    const std::string text =
        "loadrt hal_parport cfg=\"0x378 0x278 in\"\n"
        "addf parport.0.read base-thread\n"
        "addf parport.1.read base-thread\n"
        "net a parport.0.pin-01-out\n"
        "net b parport.1.pin-02-in\n";
    // Both ports end up in one driver with one read function, so the second read is dropped rather
    // than added again. The word "in" follows the second address and applies to that port alone,
    // which is why pin 2 is an output on port 0 but an input on port 1. The masks are 4 for GPIO4
    // and 67108863 less bits 2 and 15.
    EXPECT_EQ(Ported(text),
              "loadrt hal_pi_gpio dir=4 exclude=67076091\n"
              "addf hal_pi_gpio.read base-thread\n"
              "net a hal_pi_gpio.pin-07-out\n"
              "net b hal_pi_gpio.pin-11-in\n");
}

TEST_F(Porting, RefusesWithTheReason) {
    struct Case {
        std::string text;
        Driver driver;
        std::string reason;  // a part of the message
    };
    const std::string load = "loadrt hal_parport cfg=0x378\n";
    // A row is a complete HAL file, most of them the usual load line plus the one thing that is
    // refused. The last long row uses pins 1 to 9 on each of three ports, 27 in all, one more than
    // the header has lines.
    const std::vector<Case> cases{
        {"net a b\n", Driver::PiGpio, "loads no hal_parport"},
        {load + "net a parport.0.pin-02-out\nsetp parport.0.pin-02-out-reset 1\n", Driver::PiGpio,
         "--driver hal_gpio"},
        {load + "loadrt hal_gpio outputs=GPIO17\nnet a hal_gpio.GPIO17-out\n"
                "addf hal_gpio.write base-thread\n",
         Driver::PiGpio, "loads hal_gpio already"},
        {load + "net a parport.0.pin-02-in\n", Driver::PiGpio,
         "does not make it with cfg=\"0x378\""},
        {load + "net a parport.0.pin-10-out\n", Driver::PiGpio, "does not make it"},
        {load + "net a parport.1.pin-02-out\n", Driver::PiGpio, "makes only 1 port"},
        {load + "setp parport.0.debug1 1\n", Driver::Gpio, "no equivalent in hal_gpio"},
        {load + "getp parport.0.pin-02-out-invert\n", Driver::PiGpio, "only setp"},
        {load + "setp parport.0.pin-02-out-invert maybe\n", Driver::PiGpio, "no bit value"},
        {"loadrt hal_parport cfg=\"0x378 0x278\"\naddf parport.0.read base-thread\n"
         "addf parport.1.read servo-thread\nnet a parport.1.pin-10-in\n",
         Driver::PiGpio, "different threads"},
        {load + "addf parport.0.read base-thread\n", Driver::PiGpio, "uses none of"},
        {load + "net a parport.0.pin-02-out \"b\n", Driver::PiGpio, "halcmd refuses this line"},
        {load + "frob parport.0.pin-02-out\n", Driver::Gpio, "halcmd refuses this line"},
        {load + "net a parport.0.pin-02-out\nsetp parport.0.pin-02-out-reset 1\n"
                "addf parport.0.reset base-thread\naddf parport.0.write base-thread\n",
         Driver::Gpio, "does not follow its write"},
        {load + "net a \"parport.0.pin-02-out\"\n", Driver::PiGpio, "in quotes"},
        {load + load, Driver::PiGpio, "a second time"},
        {"loadrt hal_parport cfg=\"0x378 0x278 0x3bc\"\nnet a parport.0.pin-01-out\n"
         "net b parport.0.pin-02-out\nnet c parport.0.pin-03-out\nnet d parport.0.pin-04-out\n"
         "net e parport.0.pin-05-out\nnet f parport.0.pin-06-out\nnet g parport.0.pin-07-out\n"
         "net h parport.0.pin-08-out\nnet i parport.0.pin-09-out\nnet j parport.1.pin-01-out\n"
         "net k parport.1.pin-02-out\nnet l parport.1.pin-03-out\nnet m parport.1.pin-04-out\n"
         "net n parport.1.pin-05-out\nnet o parport.1.pin-06-out\nnet p parport.1.pin-07-out\n"
         "net q parport.1.pin-08-out\nnet r parport.1.pin-09-out\nnet s parport.2.pin-01-out\n"
         "net t parport.2.pin-02-out\nnet u parport.2.pin-03-out\nnet v parport.2.pin-04-out\n"
         "net w parport.2.pin-05-out\nnet x parport.2.pin-06-out\nnet y parport.2.pin-07-out\n"
         "net z parport.2.pin-08-out\nnet zz parport.2.pin-09-out\n",
         Driver::PiGpio, "27 parallel-port pins, more than the 26"},
        {load + "source missing.hal\n", Driver::PiGpio, "check refuses"},
    };
    // The message is searched for a part, so its wording may change around the reason. A text that
    // ports without an exception is a failure too, and the loop goes on to the next row in both
    // cases.
    for (const Case& c : cases) {
        try {
            Port(c.text, c.driver);
            ADD_FAILURE() << "ported: " << c.text;
        } catch (const PortError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.text << "\n"
                                                                                   << error.what();
        }
    }
}

// The references run both ways: the INI names port pins in HALCMD entries and in [PINS]XDIR, and
// the HAL file takes XDIR from there. The value must therefore change in the INI, while the HAL
// file keeps the reference.
TEST(PortingAnIni, RewritesItsEntriesThatNameThePortAndNothingElse) {
    TempFiles files;
    const std::string hal =
        files.Write("mill.hal",
                    "loadrt hal_parport cfg=0x378\naddf parport.0.read base-thread\n"
                    "addf parport.0.write base-thread\nnet xstep parport.0.pin-02-out\n"
                    "net xdir [PINS]XDIR  # from the INI\n");
    const std::string ini = files.Write("mill.ini",
                                        "[EMCMOT]\nBASE_PERIOD = 25000\n[HAL]\nHALFILE = mill.hal\n"
                                        "HALCMD = net estop parport.0.pin-10-in # stop\n"
                                        "HALCMD = setp parport.0.pin-02-out-invert 0\n"
                                        "[PINS]\nXDIR = parport.0.pin-03-out\n"
                                        "[DISPLAY]\nDISPLAY = axis\n");
    const hal::Configuration configuration =
        hal::LoadConfigurations({ini}, std::nullopt, hal::LoadSettings{}).front();
    PortRequest request;
    request.map = "2=GPIO17,3=GPIO18,10=GPIO27";
    const PortResult result = PortConfiguration(request, configuration);
    ASSERT_EQ(result.files.size(), 2U);
    // Found by path, so the test does not depend on the order in which the files are returned.
    const auto iniFile = std::find_if(result.files.begin(), result.files.end(),
                                      [&ini](const PortedFile& file) { return file.path == ini; });
    ASSERT_NE(iniFile, result.files.end());
    // halcmd takes the '#' as part of an INI entry's words: it stays.
    EXPECT_EQ(iniFile->contents,
              "[EMCMOT]\nBASE_PERIOD = 25000\n[HAL]\nHALFILE = mill.hal\n"
              "HALCMD = net estop hal_pi_gpio.pin-13-in # stop\n"
              "[PINS]\nXDIR = hal_pi_gpio.pin-12-out\n"
              "[DISPLAY]\nDISPLAY = axis\n");
    // The HAL file keeps its reference.
    const auto halFile = std::find_if(result.files.begin(), result.files.end(),
                                      [&hal](const PortedFile& file) { return file.path == hal; });
    ASSERT_NE(halFile, result.files.end());
    EXPECT_NE(halFile->contents.find("net xdir [PINS]XDIR  # from the INI\n"), std::string::npos);

    // Inverters beside an addf of HALCMD cannot be written there.
    files.Write("inv.hal",
                "loadrt hal_parport cfg=0x378\nnet xstep parport.0.pin-02-out\n"
                "setp parport.0.pin-02-out-invert 1\n");
    // The inverted output needs an addf for its inverter ahead of the write, and that write stands
    // in the INI.
    const std::string inverted =
        files.Write("inv.ini", "[HAL]\nHALFILE = inv.hal\nHALCMD = addf parport.0.write t\n");
    EXPECT_THROW(
        PortConfiguration(
            PortRequest{},
            hal::LoadConfigurations({inverted}, std::nullopt, hal::LoadSettings{}).front()),
        PortError);
}

TEST_F(Porting, MergesTheConfigurationsNotAndLoadsItBeforeTheFunctions) {
    const std::string text =
        "loadrt hal_parport cfg=0x378\n"
        "addf parport.0.write base-thread\n"
        "net a parport.0.pin-02-out\n"
        "setp parport.0.pin-02-out-invert 1\n"
        "loadrt not count=2\n";
    // The two unnamed instances of count=2 are written out as not.0 and not.1, because one loadrt
    // has to give all names, the new inverter's included. The line also moves from the end to the
    // top: the addf of the inverter would otherwise name a function that does not exist yet.
    EXPECT_EQ(Ported(text, Driver::PiGpio, "2=17"),
              "loadrt hal_pi_gpio dir=32768 exclude=67076095\n"
              "loadrt not names=not.0,not.1,not-pin-11-out\n"
              "net pi-pin-11-out not-pin-11-out.out => hal_pi_gpio.pin-11-out\n"
              "addf not-pin-11-out base-thread\n"
              "addf hal_pi_gpio.write base-thread\n"
              "net a not-pin-11-out.in\n");
}

// The copy holds each entry under its own name: a link beside the file it
// names stays a link, and the file stays a file.
TEST(WritingThePort, CopiesLinksUnderTheirOwnNames) {
    namespace fs = std::filesystem;
    TempFiles files;
    fs::create_directories(files.Path("mill/macros"));
    files.Write("mill/mill.hal", "net x parport.0.pin-02-out\n");
    files.Write("mill/macros/touch.ngc", "o<touch> sub\n");
    // Relative targets, so that a link copied as it is points to the entry beside it in the new
    // folder, here the rewritten mill.hal.
    fs::create_symlink("mill.hal", files.Path("mill/current.hal"));
    fs::create_directory_symlink("macros", files.Path("mill/subroutines"));
    WriteFolder(files.Path("mill"), {{files.Path("mill/mill.hal"), "net x hal_pi_gpio\n"}},
                files.Path("mill-pi"));
    EXPECT_EQ(files.Read("mill-pi/mill.hal"), "net x hal_pi_gpio\n");
    EXPECT_EQ(files.Read("mill-pi/macros/touch.ngc"), "o<touch> sub\n");
    // symlink_status does not follow links; status would call a link to a regular file a regular
    // file as well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(files.Path("mill-pi/mill.hal"))));
    EXPECT_EQ(fs::read_symlink(files.Path("mill-pi/current.hal")), "mill.hal");
    EXPECT_EQ(fs::read_symlink(files.Path("mill-pi/subroutines")), "macros");
    // The source folder keeps its old text, since only the copy takes the replaced contents.
    EXPECT_EQ(files.Read("mill/mill.hal"), "net x parport.0.pin-02-out\n");
}

}  // namespace
}  // namespace pimask::port
