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

// Where the first [SECTION] starts: the line after its header, looked for
// line by line. The header only has to start its line, as in LinuxCNC.
std::optional<std::size_t> ScanForSection(const std::vector<SourceLine>& lines,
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

// The characters that end a key: StartsWithKey takes a key only when one
// of them follows it.
constexpr std::string_view kAfterKey = " \t\r=";

// The num-th KEY from line i on, the way LinuxCNC reads it: line by line,
// to the end of the section (or of the file, when `stopAtSection` is false).
std::optional<IniValue> ScanForKey(const std::vector<SourceLine>& lines, std::size_t i,
                                   std::string_view key, bool stopAtSection, int num) {
    while (i < lines.size()) {
        const SourceLine& first = lines[i];
        const std::string joined = JoinedEntry(lines, i);
        const std::optional<std::string_view> text = SkipWhite(joined);
        if (!text) {
            continue;
        }
        if (stopAtSection && text->front() == '[') {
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

}  // namespace

IniFile::IniFile(std::vector<SourceLine> lines) : lines_(std::move(lines)) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view text = SkipWhite(lines_[i].text).value_or(std::string_view());
        const std::size_t close = text.starts_with('[') ? text.find(']') : std::string_view::npos;
        if (close != std::string_view::npos) {
            headers_.emplace(std::string(text.substr(1, close - 1)), i);  // the first one
        }
    }
}

std::optional<std::size_t> IniFile::SectionStart(std::string_view section) const {
    if (section.find(']') != std::string_view::npos) {
        return ScanForSection(lines_, section);
    }
    const auto found = headers_.find(std::string(section));
    return found == headers_.end() ? std::nullopt : std::optional(found->second + 1);
}

const std::vector<IniFile::Entry>* IniFile::EntriesOf(std::string_view key,
                                                      std::string_view section) const {
    auto cached = sections_.find(section);
    if (cached == sections_.end()) {
        const std::optional<std::size_t> start =
            section.empty() ? std::optional<std::size_t>(0) : SectionStart(section);
        SectionEntries entries;
        for (std::size_t i = start.value_or(lines_.size()); i < lines_.size();) {
            const std::size_t first = i;
            const std::string joined = JoinedEntry(lines_, i);
            const std::optional<std::string_view> text = SkipWhite(joined);
            if (!text) {
                continue;
            }
            if (!section.empty() && text->front() == '[') {
                break;  // the section ends here
            }
            const std::size_t end = text->find_first_of(kAfterKey);
            if (end != std::string_view::npos) {
                entries[std::string(text->substr(0, end))].push_back(
                    {AfterEqual(text->substr(end)), first});
            }
        }
        cached = sections_.emplace(std::string(section), std::move(entries)).first;
    }
    const auto found = cached->second.find(std::string(key));
    return found == cached->second.end() ? nullptr : &found->second;
}

std::optional<IniValue> IniFile::Find(std::string_view key, std::string_view section,
                                      int num) const {
    if (key.find_first_of(kAfterKey) != std::string_view::npos) {
        // A key that holds a blank or '=' ("[S](A B)") is found by LinuxCNC's
        // own way of reading, which the index does not follow.
        const std::optional<std::size_t> start =
            section.empty() ? std::optional<std::size_t>(0) : SectionStart(section);
        return start ? ScanForKey(lines_, *start, key, !section.empty(), num) : std::nullopt;
    }
    const std::vector<Entry>* entries = EntriesOf(key, section);
    if (entries == nullptr || num < 1 || static_cast<std::size_t>(num) > entries->size()) {
        return std::nullopt;
    }
    const Entry& entry = (*entries)[static_cast<std::size_t>(num) - 1];
    if (!entry.value) {
        return std::nullopt;
    }
    return IniValue{*entry.value, &lines_[entry.line]};
}

const std::string* IniFile::FindValue(std::string_view key, std::string_view section) const {
    if (key.find_first_of(kAfterKey) != std::string_view::npos) {
        std::optional<IniValue> value = Find(key, section);
        if (!value) {
            return nullptr;
        }
        const auto kept = scannedValues_.emplace(std::pair(std::string(section), std::string(key)),
                                                 std::move(value->value));
        return &kept.first->second;
    }
    const std::vector<Entry>* entries = EntriesOf(key, section);
    if (entries == nullptr) {
        return nullptr;
    }
    const std::optional<std::string>& value = entries->front().value;
    return value ? &*value : nullptr;
}

std::vector<IniValue> IniFile::FindAll(std::string_view key, std::string_view section) const {
    std::vector<IniValue> values;
    if (key.find_first_of(kAfterKey) != std::string_view::npos) {
        for (int num = 1;; ++num) {
            std::optional<IniValue> value = Find(key, section, num);
            if (!value) {
                return values;
            }
            values.push_back(std::move(*value));
        }
    }
    const std::vector<Entry>* entries = EntriesOf(key, section);
    for (std::size_t i = 0; entries != nullptr && i < entries->size(); ++i) {
        const Entry& entry = (*entries)[i];
        if (!entry.value) {
            break;  // an empty value ends the list
        }
        values.push_back({*entry.value, &lines_[entry.line]});
    }
    return values;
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
