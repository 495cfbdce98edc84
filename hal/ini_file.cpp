#include "hal/ini_file.h"

namespace pimask::hal {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text from its first non-blank character, or nothing for a blank or
// comment line.
std::optional<std::string_view> SkipWhite(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ';' || text[i] == '#') {
            return std::nullopt;
        }
        if (!IsBlank(text[i])) {
            return text.substr(i);
        }
    }
    return std::nullopt;
}

// Everything after the first '=', without the blanks after it; nothing when
// there is no '=' or only blanks follow it.
std::optional<std::string> AfterEqual(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t start = equals + 1;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    if (start == text.size()) {
        return std::nullopt;
    }
    std::string value(text.substr(start));
    while (!value.empty() &&
           (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
        value.pop_back();
    }
    return value;
}

bool EndsWithBackslash(const SourceLine& line) {
    return line.ended && !line.text.empty() && line.text.back() == '\\';
}

// Where the first [SECTION] starts: the line after its header. The header
// only has to start its line, as in LinuxCNC.
std::optional<std::size_t> SectionStart(const std::vector<SourceLine>& lines,
                                        std::string_view section) {
    // Appended, not concatenated: "[" + ... trips a false -Wrestrict in GCC 12 at -O2.
    std::string header("[");
    header.append(section).append("]");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string_view> text = SkipWhite(lines[i].text);
        if (text && text->starts_with(header)) {
            return i + 1;
        }
    }
    return std::nullopt;
}

// The entry that starts at lines[i], joined over lines ending in '\';
// moves i past it.
std::string JoinedEntry(const std::vector<SourceLine>& lines, std::size_t& i) {
    std::string joined;
    while (i < lines.size() && EndsWithBackslash(lines[i])) {
        joined += std::string_view(lines[i].text).substr(0, lines[i].text.size() - 1);
        ++i;
    }
    if (i < lines.size()) {
        joined += lines[i++].text;
    }
    return joined;
}

// Whether the text starts with the key followed by a blank or '='.
bool StartsWithKey(std::string_view text, std::string_view key) {
    if (!text.starts_with(key) || text.size() == key.size()) {
        return false;
    }
    const char after = text[key.size()];
    return after == ' ' || after == '\t' || after == '\r' || after == '=';
}

}  // namespace

IniFile::IniFile(std::vector<SourceLine> lines) : lines_(std::move(lines)) {}

std::optional<IniValue> IniFile::Find(std::string_view key, std::string_view section,
                                      int num) const {
    std::size_t i = 0;
    if (!section.empty()) {
        const std::optional<std::size_t> start = SectionStart(lines_, section);
        if (!start) {
            return std::nullopt;
        }
        i = *start;
    }
    while (i < lines_.size()) {
        const SourceLine& first = lines_[i];
        const std::string joined = JoinedEntry(lines_, i);
        const std::optional<std::string_view> text = SkipWhite(joined);
        if (!text) {
            continue;
        }
        if (!section.empty() && text->front() == '[') {
            return std::nullopt;  // the section ends here
        }
        if (!StartsWithKey(*text, key) || --num > 0) {
            continue;
        }
        std::optional<std::string> value = AfterEqual(text->substr(key.size()));
        if (!value) {
            return std::nullopt;
        }
        return IniValue{std::move(*value), &first};
    }
    return std::nullopt;
}

std::vector<IniValue> IniFile::FindAll(std::string_view key, std::string_view section) const {
    std::vector<IniValue> values;
    for (int num = 1;; ++num) {
        std::optional<IniValue> value = Find(key, section, num);
        if (!value) {
            return values;
        }
        values.push_back(std::move(*value));
    }
}

const SourceLine* IniFile::EmbeddedCarriageReturn() const {
    for (const SourceLine& line : lines_) {
        const std::size_t cr = line.text.find('\r');
        if (cr != std::string::npos && cr + 1 != line.text.size()) {
            return &line;
        }
    }
    return nullptr;
}

const SourceLine* IniFile::LongLine() const {
    for (const SourceLine& line : lines_) {
        if (line.text.size() + 1 > kIniLineLimit) {
            return &line;
        }
    }
    return nullptr;
}

const SourceLine* IniFile::DosLineEnding() const {
    for (const SourceLine& line : lines_) {
        if (!line.text.empty() && line.text.back() == '\r') {
            return &line;
        }
    }
    return nullptr;
}

}  // namespace pimask::hal
