// The names hal_parport gives its pins, parameters and functions, taken
// apart: "parport.0.pin-02-out-invert" is port 0, DB25 pin 2, the invert
// parameter.
#pragma once

#include <optional>
#include <string_view>

namespace pimask::port {

enum class ParportObject {
    PinOut,        // parport.N.pin-NN-out
    PinOutInvert,  // parport.N.pin-NN-out-invert
    PinOutReset,   // parport.N.pin-NN-out-reset
    PinIn,         // parport.N.pin-NN-in
    PinInNot,      // parport.N.pin-NN-in-not
    ResetTime,     // parport.N.reset-time
    Read,          // parport.N.read
    Write,         // parport.N.write
    Reset,         // parport.N.reset
    ReadAll,       // parport.read-all
    WriteAll,      // parport.write-all
    Other,         // any other parport. name: debug1, a function's .time, ...
};

struct ParportName {
    ParportObject object = ParportObject::Other;
    int port = -1;  // -1 for read-all and write-all
    int db25 = 0;   // for the pins and their parameters
};

// Nothing for a name that does not start with "parport.".
std::optional<ParportName> ParseParportName(std::string_view name);

}  // namespace pimask::port
