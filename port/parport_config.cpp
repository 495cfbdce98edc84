/*
 * Interprets hal_parport's load line in three steps that callers chain. CfgOf picks the cfg= value
 * out of the parameters, ReadParportCfg splits it into words and builds the ports from an address
 * and an optional mode word, and PinDirection derives a DB25 pin's direction from a port's two
 * flags. No state is kept between calls.
 */
#include "port/parport_config.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "port/port_error.h"

namespace pimask::port {

namespace {

// hal_parport's limits: 8 ports, and 2 tokens a port plus 3.
constexpr std::size_t kMaxPorts = 8;
// This comes to 8 * 2 + 3 = 19; Tokens ignores whatever follows the nineteenth word.
constexpr std::size_t kMaxTokens = kMaxPorts * 2 + 3;

bool IsSeparator(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The views point into cfg, so its characters must outlive them. No token is empty, which lets
// ReadParportCfg look at a token's first character unchecked.
std::vector<std::string_view> Tokens(std::string_view cfg) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (tokens.size() < kMaxTokens) {
        while (at < cfg.size() && IsSeparator(cfg[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < cfg.size() && !IsSeparator(cfg[at])) {
            ++at;
        }
        if (start == at) {
            break;
        }
        tokens.push_back(cfg.substr(start, at - start));
    }
    return tokens;
}

bool IsHexAddress(std::string_view token) {
    if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        token.remove_prefix(2);
    }
    return std::all_of(token.begin(), token.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::vector<ParportPort> ReadParportCfg(std::string_view cfg) {
    const std::vector<std::string_view> tokens = Tokens(cfg);
    std::vector<ParportPort> ports;
    std::size_t n = 0;
    while (ports.size() < kMaxPorts && n < tokens.size()) {
        if (!IsHexAddress(tokens[n])) {
            throw PortError("hal_parport cannot open port address '" + std::string(tokens[n]) +
                            "' (cfg=\"" + std::string(cfg) + "\")");
        }
        ParportPort port{std::string(tokens[n]), false, false};
        ++n;
        if (n < tokens.size()) {
            // A word that starts with none of these letters is not consumed and is read as the
            // next address. For "0x278 x 0x378" the x sets controlIn on the first port, and 0x378,
            // starting with 0, opens a second.
            const char mode =
                static_cast<char>(std::tolower(static_cast<unsigned char>(tokens[n][0])));
            if (mode == 'i' || mode == 'o' || mode == 'x') {
                port.dataIn = mode == 'i';
                port.controlIn = mode == 'x';
                ++n;
            }
        }
        ports.push_back(std::move(port));
    }
    if (ports.empty()) {
        throw PortError("hal_parport's cfg= names no port: it loads none");
    }
    return ports;
}

std::string CfgOf(const std::vector<std::string>& parameters) {
    std::string cfg = "0x0278";
    for (const std::string& parameter : parameters) {
        if (parameter.starts_with("cfg=")) {
            // A later cfg= replaces an earlier one, so the last counts.
            cfg = parameter.substr(4);
        }
    }
    std::erase(cfg, '"');
    return cfg;
}

std::optional<Direction> PinDirection(const ParportPort& port, int db25) {
    constexpr std::array kStatusPins{10, 11, 12, 13, 15};
    constexpr std::array kControlPins{1, 14, 16, 17};
    if (std::find(kStatusPins.begin(), kStatusPins.end(), db25) != kStatusPins.end()) {
        return Direction::Input;
    }
    if (std::find(kControlPins.begin(), kControlPins.end(), db25) != kControlPins.end()) {
        return port.controlIn ? Direction::Input : Direction::Output;
    }
    if (db25 >= 2 && db25 <= 9) {
        return port.dataIn ? Direction::Input : Direction::Output;
    }
    return std::nullopt;
}

}  // namespace pimask::port
