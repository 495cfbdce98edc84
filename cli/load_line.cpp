/*
 * Splits a load line into its driver and a list of name=value parameters. SplitLoadLine drops the
 * comment, cuts the rest at blanks and passes the words after the driver to LoadLineFromWords,
 * which callers that already have words can use directly. The words are views into the caller's
 * text; the parameters are copies.
 */
#include "load_line.h"

#include <optional>
#include <utility>

#include "outcome.h"

namespace pimask::cli {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r\n";
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        // For the last word `end` is npos; substr then stops at the end of the line, and the next
        // search returns npos and ends the loop.
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kBlanks, end);
    }
    return words;
}

}  // namespace

// The pointer goes into `parameters`, so adding a parameter may invalidate it.
const Parameter* LoadLine::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

LoadLine SplitLoadLine(std::string_view line) {
    const std::string_view code = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = Words(code);
    const std::optional<Driver> driver =
        words.size() >= 2 && words[0] == "loadrt" ? DriverByName(words[1]) : std::nullopt;
    if (!driver) {
        throw CliError("not a load line of hal_pi_gpio or hal_gpio: '" + std::string(line) + "'");
    }

    return LoadLineFromWords(*driver, {words.begin() + 2, words.end()});
}

LoadLine LoadLineFromWords(Driver driver, const std::vector<std::string_view>& parameters) {
    LoadLine loadLine{driver, {}};
    for (const std::string_view word : parameters) {
        const std::size_t equals = word.find('=');
        // "=5" is refused, but "invert=" passes with an empty value. In "inputs=GPIO2, GPIO3" the
        // second word has no '=', hence the hint about blanks.
        if (equals == std::string_view::npos || equals == 0) {
            throw CliError("'" + std::string(word) +
                           "' is not a name=value parameter (a list takes no blanks)");
        }
        Parameter parameter{std::string(word.substr(0, equals)),
                            std::string(word.substr(equals + 1))};
        if (loadLine.Find(parameter.name) != nullptr) {
            throw CliError(parameter.name + "= is given twice");
        }
        loadLine.parameters.push_back(std::move(parameter));
    }
    return loadLine;
}

}  // namespace pimask::cli
