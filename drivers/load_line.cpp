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

constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

// The line up to its comment, as halcmd cuts it: a '#' inside quotes is
// text. Throws for a quote that is never closed, a line halcmd refuses.
std::string_view WithoutComment(std::string_view line) {
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            quote = c == quote ? '\0' : quote;
        } else if (c == '#') {
            return line.substr(0, i);
        } else if (c == '"' || c == '\'') {
            quote = c;
        }
    }
    if (quote != 0) {
        throw DriverError("unterminated quoted string (halcmd refuses the line)");
    }
    return line;
}

// The next word at or after `from`, empty at the end; `from` moves past it.
// As halcmd splits a line: blanks inside quotes belong to the word, and the
// quotes stay in it.
std::string_view NextWord(std::string_view line, std::size_t& from) {
    std::size_t start = from;
    while (start < line.size() && IsBlank(line[start])) {
        ++start;
    }
    std::size_t end = start;
    char quote = 0;
    for (; end < line.size() && (quote != 0 || !IsBlank(line[end])); ++end) {
        if (quote != 0) {
            quote = line[end] == quote ? '\0' : quote;
        } else if (line[end] == '"' || line[end] == '\'') {
            quote = line[end];
        }
    }
    from = end;
    return line.substr(start, end - start);
}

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

LoadLine SplitLoadLine(std::string_view line) {
    const std::string_view code = WithoutComment(line);
    std::size_t next = 0;
    const std::string_view command = NextWord(code, next);
    const std::optional<Driver> driver =
        command == "loadrt" ? DriverByName(NextWord(code, next)) : std::nullopt;
    if (!driver) {
        throw DriverError("not a load line of hal_pi_gpio or hal_gpio: '" + std::string(line) +
                          "'");
    }

    LoadLine loadLine{*driver, {}};
    for (std::string_view word = NextWord(code, next); !word.empty(); word = NextWord(code, next)) {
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
