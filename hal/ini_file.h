// A machine configuration's INI file, looked up the way LinuxCNC's own INI
// reader does it, quirks included, so that a check sees the values LinuxCNC
// will see.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hal/text_lines.h"

namespace pimask::hal {

struct IniValue {
    std::string value;
    const SourceLine* line = nullptr;  // where the entry starts
};

// LinuxCNC's INI reader takes a file in pieces of at most this many
// characters, line end included.
inline constexpr std::size_t kIniLineLimit = 255;

class IniFile {
  public:
    explicit IniFile(std::vector<SourceLine> lines);

    // The num-th (from 1) KEY of the first [SECTION] (an empty section: of the
    // whole file). Like LinuxCNC: only the first section of that name counts,
    // it ends at the next line starting with '[', a line starting with '#'
    // or ';' is a comment, a '\' at the end of a line joins the next, a value
    // keeps everything after the '=' but the blanks around it (a '#' after a
    // value is part of it), and an empty value counts as no entry.
    std::optional<IniValue> Find(std::string_view key, std::string_view section, int num = 1) const;

    // The first KEY of [SECTION], as Find finds it, without a copy: kept by
    // this IniFile for as long as it lives. nullptr when there is none.
    const std::string* FindValue(std::string_view key, std::string_view section) const;

    // Every KEY of [SECTION], in order, up to the first empty one.
    std::vector<IniValue> FindAll(std::string_view key, std::string_view section) const;

    // The first line with a carriage return that is not at its end
    // (LinuxCNC refuses the file), or nullptr.
    const SourceLine* EmbeddedCarriageReturn() const;
    // The first line ending in "\r\n" (LinuxCNC warns), or nullptr.
    const SourceLine* DosLineEnding() const;
    // The first line too long for LinuxCNC's line buffer, which reads it as
    // several lines, or nullptr.
    const SourceLine* LongLine() const;

  private:
    // One KEY entry of a section: its value (none when it is empty) and the
    // line it starts on.
    struct Entry {
        std::optional<std::string> value;
        std::size_t line = 0;
    };
    // A section's entries by key, in order, read once when first asked for,
    // so that each look-up costs the same however large the file is.
    using SectionEntries = std::unordered_map<std::string, std::vector<Entry>>;

    const std::vector<Entry>* EntriesOf(std::string_view key, std::string_view section) const;
    std::optional<std::size_t> SectionStart(std::string_view section) const;

    std::vector<SourceLine> lines_;
    // The first line of each section header, by the name between '[' and ']'.
    std::unordered_map<std::string, std::size_t> headers_;
    mutable std::map<std::string, SectionEntries, std::less<>> sections_;
    // Values of keys the index cannot hold (a blank or '=' in them), by
    // section and key, kept so that FindValue's values last.
    mutable std::map<std::pair<std::string, std::string>, std::string> scannedValues_;
};

}  // namespace pimask::hal
