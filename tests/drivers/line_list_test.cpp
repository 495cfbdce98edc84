/*
 * Checks the two ways of naming header lines. ParseLineList takes a user's comma-separated list
 * and accepts several spellings, while ColumnByLineName takes one exact driver name. Both report
 * bad input by throwing DriverError, and both yield table columns, which the tests compare by GPIO
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/driver_error.h"
#include "drivers/line_list.h"

namespace pimask::drivers {
namespace {

// Keeps order and duplicates, so the tests can see that the parser neither sorts nor merges
// entries.
std::vector<int> Gpios(const std::vector<const PinColumn*>& columns) {
    std::vector<int> gpios;
    gpios.reserve(columns.size());
    for (const PinColumn* column : columns) {
        gpios.push_back(column->gpio);
    }
    return gpios;
}

TEST(ParseLineList, ReadsGpioNumbersAndHeaderPins) {
    struct Case {
        const char* list;
        std::vector<int> gpios;
    };
    // A bare number is a GPIO, while "pin" counts header positions, so "2" and "pin3" give the
    // same line. An empty list is valid, unlike an empty entry after a comma.
    const Case cases[] = {
        {"", {}},
        {"17", {17}},
        {"GPIO17,gpio17,Gpio17", {17, 17, 17}},
        {"pin11,PIN11", {17, 17}},
        {"2,27,pin3,pin13", {2, 27, 2, 27}},
        {" 17 , 18 ", {17, 18}},
        {"pin40,pin8", {21, 14}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gpios(ParseLineList(c.list, "--out")), c.gpios) << c.list;
    }
}

TEST(ParseLineList, RejectsWhatIsNotAHeaderLine) {
    struct Case {
        const char* list;
        const char* message;
    };
    // Well-formed numbers off the header get a message of their own; the last entry, too large for
    // a 32-bit int, is reported as unreadable instead.
    const Case cases[] = {
        {"1", "GPIO 1 is not a line of the header"},
        {"28", "GPIO 28 is not a line of the header"},
        {"GPIO0", "GPIO 0 is not a line of the header"},
        {"pin1", "header pin 1 carries none of GPIO 2 to 27"},
        {"pin27", "header pin 27 carries none"},  // the ID EEPROM's GPIO 0
        {"pin41", "header pin 41 carries none"},
        {"foo", "--out: 'foo' is neither a GPIO number"},
        {"17,,18", "--out: '' is neither"},
        {"17,", "--out: '' is neither"},
        {"-5", "'-5' is neither"},
        {"+5", "'+5' is neither"},
        {"GPIO", "'GPIO' is neither"},
        {"pin 11", "'pin 11' is neither"},
        {"99999999999", "'99999999999' is neither"},
    };
    for (const Case& c : cases) {
        try {
            ParseLineList(c.list, "--out");
            ADD_FAILURE() << c.list << " was accepted";
        } catch (const DriverError& error) {
            // The expected texts are fragments, so a substring search is enough.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.list << ": " << error.what();
        }
    }
}

// Case, leading zeros and trailing characters all count here, and a well-formed name outside GPIO
// 2 to 27 is refused as well.
TEST(ColumnByLineName, TakesOnlyTheNamesTheDriverFinds) {
    EXPECT_EQ(ColumnByLineName("GPIO17", "inputs").gpio, 17);
    EXPECT_EQ(ColumnByLineName("GPIO2", "inputs").gpio, 2);
    for (const char* name :
         {"gpio17", "GPIO017", "17", "pin11", "", "GPIO17x", "GPIO1", "GPIO28"}) {
        EXPECT_THROW(ColumnByLineName(name, "inputs"), DriverError) << name;
    }
}

}  // namespace
}  // namespace pimask::drivers
