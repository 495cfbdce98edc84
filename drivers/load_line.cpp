#include "drivers/load_line.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "core/text.h"
#include "drivers/driver_error.h"

namespace pimask::drivers {

namespace {

// rtapi_app drops every double quote of a parameter before it reads it, so
// dir="5" and "dir=5" are dir=5; a single quote stays and the driver sees it.
std::string WithoutDoubleQuotes(std::string_view word) {
    std::string text(word);
    std::erase(text, '"');
    return text;
}

void RejectUnknownParameter(Driver driver, std::string_view name) {
    const std::span<const std::string_view> known = ParameterNames(driver);
    if (std::find(known.begin(), known.end(), name) != known.end()) {
        return;
    }
    throw DriverError(std::string(DriverName(driver)) + " has no parameter '" + std::string(name) +
                      "' (it takes " + Join({known.begin(), known.end()}, ", ") + ")");
}

// Adds one name=value word to the line, refusing it where the driver does.
// The driver's few parameters, each at most once: looking one up in the list
// so far costs no more than a dozen comparisons.
void AddParameter(LoadLine& loadLine, std::string_view written) {
    const std::string unquoted = WithoutDoubleQuotes(written);
    const std::string_view word = unquoted;
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw DriverError("'" + std::string(word) +
                          "' is not a name=value parameter (a list takes no blanks)");
    }
    RejectUnknownParameter(loadLine.driver, word.substr(0, equals));
    Parameter parameter{std::string(word.substr(0, equals)), std::string(word.substr(equals + 1))};
    if (loadLine.Find(parameter.name) != nullptr) {
        throw DriverError(parameter.name + "= is given twice");
    }
    loadLine.parameters.push_back(std::move(parameter));
}

}  // namespace

const Parameter* LoadLine::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

LoadLine LoadLineFromCommand(std::span<const std::string> words, std::string_view shown) {
    const std::optional<Driver> driver =
        words.size() >= 2 && words[0] == "loadrt" ? DriverByName(words[1]) : std::nullopt;
    if (!driver) {
        throw DriverError("not a load line of hal_pi_gpio or hal_gpio: '" + std::string(shown) +
                          "'");
    }
    LoadLine loadLine{*driver, {}};
    for (const std::string& word : words.subspan(2)) {
        AddParameter(loadLine, word);
    }
    return loadLine;
}

LoadLine LoadLineFromWords(Driver driver, const std::vector<std::string_view>& parameters) {
    LoadLine loadLine{driver, {}};
    for (const std::string_view word : parameters) {
        AddParameter(loadLine, word);
    }
    return loadLine;
}

}  // namespace pimask::drivers
