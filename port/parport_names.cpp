/*
 * Splits a HAL name into object, port number and DB25 pin by fixed positions and two tables of
 * whole suffixes. A name without the parport. prefix gives nothing; one with the prefix that fits
 * no known form comes back as Other, so a caller can tell a foreign name from an unsupported one.
 */
#include "port/parport_names.h"

#include <array>
#include <charconv>
#include <utility>

namespace pimask::port {

namespace {

constexpr std::string_view kPrefix = "parport.";

// Suffixes after "pin-NN-"; "-in-not" before "-in" would not matter, each
// is matched whole.
constexpr std::array<std::pair<std::string_view, ParportObject>, 5> kPinSuffixes{{
    {"out", ParportObject::PinOut},
    {"out-invert", ParportObject::PinOutInvert},
    {"out-reset", ParportObject::PinOutReset},
    {"in", ParportObject::PinIn},
    {"in-not", ParportObject::PinInNot},
}};

constexpr std::array<std::pair<std::string_view, ParportObject>, 4> kPortNames{{
    {"reset-time", ParportObject::ResetTime},
    {"read", ParportObject::Read},
    {"write", ParportObject::Write},
    {"reset", ParportObject::Reset},
}};

// hal_parport writes the pin number with %02d.
std::optional<int> TwoDigits(std::string_view text) {
    int value = 0;
    // The size is checked first, so data() + 2 stays inside the view.
    if (text.size() != 2 ||
        std::from_chars(text.data(), text.data() + 2, value).ptr != text.data() + 2) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ParportName> ParseParportName(std::string_view name) {
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(kPrefix.size());
    if (rest == "read-all") {
        return ParportName{ParportObject::ReadAll, -1, 0};
    }
    if (rest == "write-all") {
        return ParportName{ParportObject::WriteAll, -1, 0};
    }
    // hal_parport numbers its ports 0 to 7 with %d: one digit.
    if (rest.size() < 3 || rest[0] < '0' || rest[0] > '7' || rest[1] != '.') {
        // The defaults say Other with port -1: the prefix matched, but no port number could be
        // read.
        return ParportName{};
    }
    const int port = rest[0] - '0';
    rest.remove_prefix(2);
    for (const auto& [text, object] : kPortNames) {
        if (rest == text) {
            return ParportName{object, port, 0};
        }
    }
    // For pin-02-out the digits are at 4 and 5, the second dash at 6 and the suffix starts at 7;
    // the size test keeps these indices inside the text and the suffix non-empty.
    if (rest.starts_with("pin-") && rest.size() > 7 && rest[6] == '-') {
        if (const std::optional<int> db25 = TwoDigits(rest.substr(4, 2))) {
            for (const auto& [text, object] : kPinSuffixes) {
                if (rest.substr(7) == text) {
                    return ParportName{object, port, *db25};
                }
            }
        }
    }
    return ParportName{ParportObject::Other, port, 0};
}

}  // namespace pimask::port
