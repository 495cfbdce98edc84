#include "hal/hal_line.h"

#include "core/conversions.h"

namespace pimask::hal {

namespace {

// The characters of a $NAME or [SECTION]KEY written without parentheses.
constexpr std::string_view kNameCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-_";
// halcmd's buffers for a section or variable name hold 127 characters.
constexpr std::size_t kMaxNameLength = 127;

std::size_t NameLength(std::string_view text) {
    const std::size_t end = text.find_first_not_of(kNameCharacters);
    return end == std::string_view::npos ? text.size() : end;
}

// Reads the name after '$' or after "[SECTION]": "(NAME)" up to the closing
// parenthesis, or a run of name characters. Sets `problem` on failure.
// Returns how many characters of `text` the name took.
std::size_t ReadName(std::string_view text, std::string& name, std::string& problem) {
    std::size_t length = 0;
    std::size_t skip = 0;
    if (!text.empty() && text.front() == '(') {
        length = text.find(')', 1);
        if (length == std::string_view::npos) {
            problem = "Missing close parenthesis.";
            return 0;
        }
        length -= 1;
        skip = 2;
        name = std::string(text.substr(1, length));
    } else {
        length = NameLength(text);
        name = std::string(text.substr(0, length));
    }
    if (length == 0) {
        problem = "Empty variable name.";
    } else if (length > kMaxNameLength) {
        problem = "Variable name too long.";
    }
    return problem.empty() ? length + skip : 0;
}

struct Substitution {
    std::string text;
    std::string problem;  // the first one only, as halcmd stops there
    bool unresolved = false;
    bool tooLong = false;  // the text stopped growing at halcmd's buffer
};

// halcmd copies the line into a buffer of kMaxSubstitutedLength characters
// as it substitutes, and stops at the first piece that does not fit: so does
// the text here, so that a long value referred to again and again costs no
// more than the buffer.
void Append(Substitution& out, std::string_view piece) {
    if (out.text.size() + piece.size() > kMaxSubstitutedLength) {
        out.tooLong = true;
        if (out.problem.empty()) {
            out.problem = std::string(kLineTooLong);
        }
        return;
    }
    out.text += piece;
}

// One reference, starting at its '$' or '['. Appends the replacement (or the
// reference itself when it fails) and returns the characters it took.
std::size_t SubstituteOne(std::string_view rest, const Lookups& lookups, Substitution& out) {
    std::string problem;
    std::string name;
    std::size_t used = 0;
    const std::string* value = nullptr;
    std::string shown;
    if (rest.front() == '$') {
        used = ReadName(rest.substr(1), name, problem);
        if (problem.empty()) {
            used += 1;
            value = lookups.environment ? lookups.environment(name) : nullptr;
            shown = "Environment variable '" + name + "' not found.";
        }
    } else {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            problem = "Missing close square bracket.";
        } else if (close - 1 > kMaxNameLength) {
            problem = "Variable name too long.";
        } else {
            const std::string section(rest.substr(1, close - 1));
            used = ReadName(rest.substr(close + 1), name, problem);
            if (problem.empty()) {
                used += close + 1;
                value = lookups.ini ? lookups.ini(section, name) : nullptr;
                shown = "Ini variable '[" + section + "]" + name + "' not found.";
            }
        }
    }
    if (problem.empty() && value != nullptr) {
        Append(out, *value);
        return used;
    }
    if (out.problem.empty()) {
        out.unresolved = problem.empty();
        out.problem = problem.empty() ? shown : problem;
    }
    // Keep the reference as written; a malformed one keeps just its first
    // character, and the scan goes on after it.
    const std::size_t kept = used == 0 ? 1 : used;
    Append(out, rest.substr(0, kept));
    return kept;
}

Substitution Substitute(std::string_view text, const Lookups& lookups) {
    Substitution out;
    std::size_t i = 0;
    while (i < text.size() && !out.tooLong) {
        const std::size_t next = text.find_first_of("$[", i);
        if (next == std::string_view::npos) {
            Append(out, text.substr(i));
            break;
        }
        Append(out, text.substr(i, next - i));
        if (!out.tooLong) {
            i = next + SubstituteOne(text.substr(next), lookups, out);
        }
    }
    return out;
}

// halcmd looks at every carriage return: one that ends the line is a DOS
// line ending, any other makes it refuse the line.
void CheckCarriageReturns(std::string_view text, PreparedLine& prepared) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            continue;
        }
        if (i + 1 == text.size() || text[i + 1] == '\n') {
            prepared.dosLineEnding = true;
        } else if (prepared.problem.empty()) {
            prepared.problem = "File contains embedded carriage returns.";
        }
    }
}

// halcmd's tokenizer, and what it says of the line's words.
std::vector<std::string> Tokenize(std::string_view text, PreparedLine& prepared) {
    CheckCarriageReturns(text, prepared);
    std::vector<std::string> tokens = SplitWords(text);
    if (tokens.size() > kMaxTokens && prepared.problem.empty()) {
        prepared.problem = "too many tokens on line";
    }
    return tokens;
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view code) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < code.size()) {
        while (i < code.size() && IsCSpace(code[i])) {
            ++i;
        }
        if (i == code.size()) {
            break;
        }
        const std::size_t start = i;
        char quote = 0;
        for (; i < code.size() && (quote != 0 || !IsCSpace(code[i])); ++i) {
            if (quote != 0) {
                quote = code[i] == quote ? '\0' : quote;
            } else if (code[i] == '\'' || code[i] == '"') {
                quote = code[i];
            }
        }
        words.emplace_back(code.substr(start, i - start));
    }
    return words;
}

LineCode WithoutComment(std::string_view line) {
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            quote = c == quote ? '\0' : quote;
        } else if (c == '#' || c == '\n') {
            return {line.substr(0, i), false};
        } else if (c == '\'' || c == '"') {
            quote = c;
        }
    }
    return {line, quote != 0};
}

PreparedLine PrepareLine(std::string_view line, const Lookups& lookups) {
    PreparedLine prepared;
    const LineCode code = WithoutComment(line);
    Substitution substituted = Substitute(code.code, lookups);
    if (code.unterminatedQuote) {
        prepared.problem = "unterminated quoted string";
    } else {
        prepared.problem = substituted.problem;
        prepared.unresolved = substituted.unresolved;
    }
    prepared.tokens = Tokenize(substituted.text, prepared);
    return prepared;
}

PreparedLine ReadLineAsWritten(std::string_view line) {
    PreparedLine prepared;
    const LineCode code = WithoutComment(line);
    if (code.unterminatedQuote) {
        prepared.problem = "unterminated quoted string";
    }
    prepared.tokens = Tokenize(code.code, prepared);
    return prepared;
}

}  // namespace pimask::hal
