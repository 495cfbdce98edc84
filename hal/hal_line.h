// One command line of a HAL file, prepared the way halcmd prepares it before
// running it: comment removed, variables substituted, split into tokens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pimask::hal {

// Where $VAR and [SECTION]KEY get their values. An empty section stands for
// "any section", as in "[]KEY". A lookup returns nullptr for an unknown
// name, else the value, kept by whoever made the lookup for as long as the
// Lookups lives: a value is never copied for a look-up, however long it is.
struct Lookups {
    std::function<const std::string*(const std::string& name)> environment;
    std::function<const std::string*(const std::string& section, const std::string& key)> ini;
};

struct PreparedLine {
    // halcmd keeps the quote characters inside a token: "a b" stays "a b".
    std::vector<std::string> tokens;
    // What halcmd would say before running the line, in its own words
    // ("Environment variable 'X' not found."), or empty when it runs it. A
    // substitution that fails leaves the reference as written, so that the
    // tokens still show what the line is about.
    std::string problem;
    // Whether the problem is a substitution that could not be resolved.
    bool unresolved = false;
    // A carriage return at the end of the line: halcmd warns and goes on.
    bool dosLineEnding = false;
};

// The most tokens halcmd accepts on one line.
inline constexpr std::size_t kMaxTokens = 32;

// The most characters of a line, joined, without its comment and with its
// variables substituted, that halcmd runs; a longer one is "Line too long."
inline constexpr std::size_t kMaxSubstitutedLength = 2044;
inline constexpr std::string_view kLineTooLong = "Line too long.";

// The text of one (joined) line without its "\n".
PreparedLine PrepareLine(std::string_view line, const Lookups& lookups);

// halcmd's split of a line's code (no comment) into words: every C isspace
// character outside quotes ends one, and the quotes stay in the word.
std::vector<std::string> SplitWords(std::string_view code);

// A line as halcmd reads it when nothing in it is substituted: a '$' or
// '[' is kept as written. The line ends at its first line end.
PreparedLine ReadLineAsWritten(std::string_view line);

// A line up to its comment: a '#' (or a line end) outside quotes ends it. A
// quote that is never closed makes halcmd refuse the line.
struct LineCode {
    std::string_view code;
    bool unterminatedQuote = false;
};
LineCode WithoutComment(std::string_view line);

}  // namespace pimask::hal
