/*
 * Carries a fitted load line back into a configuration whose old line takes parameter values from
 * references. FollowReferences splits the line as written into raw parameters, pairs them by name
 * with the fitted ones, keeps each referenced word as it stands and sends a changed value to the
 * INI entry behind it through IniEdit. All edits are made on copies in memory and handed back in
 * the result, so a refusal, thrown as FitError at any step, leaves the files untouched.
 */
#include "halcheck/load_line_references.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/text.h"
#include "hal/finding.h"
#include "hal/hal_line.h"

namespace pimask::halcheck {

namespace {

// What a name may consist of when it stands without parentheses; parameter names that go with a
// reference are held to it too.
constexpr std::string_view kNameCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-_";

[[noreturn]] void Refuse(const std::string& reason) {
    throw FitError("--in-place: " + reason + "; nothing was changed");
}

// A value that is exactly one reference: $NAME, $(NAME), [SECTION]KEY or
// [SECTION](KEY).
struct Reference {
    bool environment = false;
    std::string section;
    std::string name;
    std::string text;  // as written
};

// Accepts the name only if it fills the whole text. In "(A)(B)" the first ')' is not the last
// character, so the text fails here and again below, where parentheses are not name characters.
// "()" fails as well, being too short.
std::optional<std::string> WholeName(std::string_view text) {
    if (text.size() > 2 && text.front() == '(' && text.back() == ')' &&
        text.find(')') == text.size() - 1) {
        return std::string(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && text.find_first_not_of(kNameCharacters) == std::string_view::npos) {
        return std::string(text);
    }
    return std::nullopt;
}

// For "[GPIO]INPUTS" the ']' is at 5, which gives the section "GPIO" and the name "INPUTS". Text
// after the name, as in "$A,5", makes the result empty, because a value that is only partly a
// reference has no single place to change.
std::optional<Reference> WholeReference(std::string_view value) {
    Reference reference;
    reference.text = std::string(value);
    if (value.starts_with('$')) {
        reference.environment = true;
        const std::optional<std::string> name = WholeName(value.substr(1));
        if (!name) {
            return std::nullopt;
        }
        reference.name = *name;
        return reference;
    }
    const std::size_t close = value.find(']');
    if (!value.starts_with('[') || close == std::string_view::npos) {
        return std::nullopt;
    }
    reference.section = std::string(value.substr(1, close - 1));
    const std::optional<std::string> name = WholeName(value.substr(close + 1));
    // A section that itself holds a substitution is turned down, since its real name is not known
    // from the text.
    if (!name || reference.section.find_first_of("$[") != std::string::npos) {
        return std::nullopt;
    }
    reference.name = *name;
    return reference;
}

// One word of the load line as written: a name=value parameter whose value
// is written out or is one reference, or something --in-place cannot follow.
struct RawParameter {
    std::string word;  // as written
    std::string name;
    bool referenced = false;  // and then:
    Reference reference;
};

RawParameter ReadRawParameter(const std::string& word, const hal::HalCommand& command) {
    const bool substituted = word.find_first_of("$[") != std::string::npos;
    const std::size_t equals = word.find('=');
    RawParameter parameter{
        word, equals == std::string::npos ? "" : word.substr(0, equals), false, {}};
    // Without $ or [ the word is plain text, which the fitted line can simply replace, so even a
    // word without '=' passes.
    if (!substituted) {
        return parameter;
    }
    std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
    // Quotes around the whole value are taken off only to recognise the reference; the word keeps
    // them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    const std::optional<Reference> reference = WholeReference(value);
    parameter.referenced = reference.has_value();
    parameter.reference = reference.value_or(Reference{});
    // The name has to be plain as well: in "$X=1" the substitution makes the name, and the word
    // could not be paired with a fitted parameter.
    if (parameter.name.empty() ||
        parameter.name.find_first_not_of(kNameCharacters) != std::string::npos ||
        !parameter.referenced) {
        Refuse(hal::Place(command) + ": the word '" + word +
               "' is made by a substitution that --in-place cannot follow (only a whole value "
               "such as inputs=[GPIO]INPUTS); write the line yourself");
    }
    return parameter;
}

// The code of a line: up to its comment, without the blanks at either end.
std::string_view CodeOf(std::string_view line) {
    char quote = 0;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inside quotes a '#' is ordinary text, and only the same quote character that opened the
        // stretch closes it.
        if (quote != 0) {
            quote = line[i] == quote ? '\0' : quote;
        } else if (line[i] == '\'' || line[i] == '"') {
            quote = line[i];
        } else if (line[i] == '#') {
            end = i;
            break;
        }
    }
    return TrimBlanks(line.substr(0, end));
}

struct NameValue {
    std::string name;
    std::string value;
};

// The parameters of a line this program wrote: "loadrt DRIVER a=1 b=2".
std::vector<NameValue> FittedParameters(const std::string& fitted) {
    std::vector<NameValue> parameters;
    const std::vector<std::string> words = hal::SplitWords(fitted);
    // The first two words are loadrt and the driver. Each later word must hold an '='; the split
    // is at the first one, so a value may contain more.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        parameters.push_back({words[i].substr(0, equals), words[i].substr(equals + 1)});
    }
    return parameters;
}

// The value the driver gets now for the parameter `name`.
std::optional<std::string> CurrentValue(const DriverLoad& load, const std::string& name) {
    for (const std::string& parameter : load.parameters) {
        // The '=' is part of the comparison so that a name does not match a longer one that begins
        // with it.
        if (parameter.starts_with(name + "=")) {
            return parameter.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

// The INI file with one single-line entry's value replaced.
void SetIniValue(std::string& text, const hal::SourceLine& line, const std::string& oldValue,
                 const std::string& newValue) {
    std::size_t start = 0;
    for (int number = 1; number < line.number; ++number) {
        start = text.find('\n', start);
        if (start == std::string::npos) {
            Refuse(line.path + " changed while it was read");
        }
        ++start;
    }
    // The last line may have no line end; min then turns npos into the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (std::string_view(text).substr(start, end - start) != line.text) {
        Refuse(line.path + " changed while it was read");
    }
    // In "INPUTS = 4,5" the '=' is at 7 and the value at 9, so three characters from 9 are
    // replaced and whatever follows them on the line stays. Both positions are tested before the
    // comparison uses them.
    const std::size_t equals = line.text.find('=');
    const std::size_t value = line.text.find_first_not_of(" \t", equals + 1);
    if (equals == std::string::npos || value == std::string::npos ||
        line.text.compare(value, oldValue.size(), oldValue) != 0) {
        Refuse(hal::Place(line.path, line.number) + ": cannot find the value in the entry");
    }
    text.replace(start + value, oldValue.size(), newValue);
}

// The INI entry a reference names, when --in-place can give it a new value.
hal::IniValue ReferencedEntry(const Reference& reference, const NameValue& parameter,
                              const hal::Configuration& configuration) {
    // Reached only when the value has to change, so an environment variable that already holds the
    // fitted value is no obstacle.
    if (reference.environment) {
        Refuse(parameter.name + "= comes from the environment variable $" + reference.name +
               ", which --in-place cannot change: set it to " + parameter.value);
    }
    const std::optional<hal::IniValue> entry =
        configuration.ini ? configuration.ini->Find(reference.name, reference.section)
                          : std::nullopt;
    if (!entry || entry->value.find_first_of(" \t") != std::string::npos) {
        Refuse(parameter.name + "= comes from " + reference.text +
               (entry ? ", which holds more than one word" : ", which no INI file holds") +
               "; write the line yourself");
    }
    const hal::SourceLine& line = *entry->line;
    // SetIniValue compares and replaces within one line, so an entry that runs on to the next
    // cannot be edited.
    if (line.ended && line.text.ends_with('\\')) {
        Refuse(reference.text + " at " + hal::Place(line.path, line.number) +
               " is continued over several lines; --in-place rewrites only a single line");
    }
    return *entry;
}

// The one INI file the new values go into, edited from the bytes that were
// read and checked.
class IniEdit {
  public:
    // Keeps a pointer to the texts, which must outlive this object.
    explicit IniEdit(const hal::IniTexts& texts) : texts_(&texts) {}

    // The first call fixes the file and copies its text; later calls must name the same file and
    // edit the same copy, so their changes add up.
    void Set(const hal::IniValue& entry, const std::string& value) {
        const hal::SourceLine& line = *entry.line;
        if (path_.empty()) {
            const auto found = texts_->find(line.path);
            if (found == texts_->end()) {
                Refuse(line.path + " was not read as an INI file");
            }
            path_ = line.path;
            checked_ = found->second;
            text_ = *checked_;
        } else if (path_ != line.path) {
            Refuse("the referenced entries are in " + path_ + " and " + line.path +
                   ", and --in-place rewrites one file");
        }
        SetIniValue(text_, line, entry.value, value);
    }

    // Moves the members out, so it is called once, at the end. Without any Set there is no path
    // and therefore no new text.
    std::optional<NewFileText> Result() && {
        if (path_.empty()) {
            return std::nullopt;
        }
        return NewFileText{std::move(path_), std::move(text_), std::move(checked_)};
    }

  private:
    const hal::IniTexts* texts_;
    std::string path_;
    std::string text_;
    // The bytes as read, shared and left unedited beside the changed copy in text_.
    std::shared_ptr<const std::string> checked_;
};

// A referenced parameter that the fitted line drops would need its word
// removed from the line and its entry emptied, which LinuxCNC reads as none.
void RequireReferencesKept(const std::vector<RawParameter>& raw,
                           const std::vector<NameValue>& parameters, const std::string& fitted) {
    for (const RawParameter& parameter : raw) {
        const bool kept =
            std::any_of(parameters.begin(), parameters.end(),
                        [&parameter](const NameValue& p) { return p.name == parameter.name; });
        // A parameter written out in the line may be dropped freely, as its value lives nowhere
        // else.
        if (parameter.referenced && !kept) {
            Refuse(
                parameter.name + "= comes from " + parameter.reference.text +
                ", but the fitted line has no " + parameter.name +
                "= (an empty INI value is none to LinuxCNC); write the line yourself: " + fitted);
        }
    }
}

// The load line's words as written in its file.
std::vector<std::string> WrittenWords(const DriverLoad& load) {
    const hal::HalCommand& command = *load.command;
    const std::string& text = *command.fileText;
    std::vector<std::string> written = hal::SplitWords(
        CodeOf(std::string_view(text).substr(command.begin, command.end - command.begin)));
    // Compared as written, so a driver named through a reference does not match. Past this check
    // the caller can rely on words 0 and 1 being there.
    if (written.size() < 2 || written[0] != "loadrt" ||
        written[1] != std::string(drivers::DriverName(load.driver))) {
        Refuse(hal::Place(command) +
               ": the load line names its driver through a substitution; write the line "
               "yourself");
    }
    return written;
}

}  // namespace

// If the line has inputs=[GPIO]INPUTS and the fitted value is 4,5, the word stays and the INI
// entry becomes 4,5. If the line has inputs=4 written out, the word becomes inputs=4,5 and no INI
// file is touched.
ReferencedRewrite FollowReferences(const DriverLoad& load, const std::string& fitted,
                                   const hal::Configuration& configuration) {
    const std::vector<std::string> written = WrittenWords(load);
    std::vector<RawParameter> raw;
    for (std::size_t i = 2; i < written.size(); ++i) {
        raw.push_back(ReadRawParameter(written[i], *load.command));
    }
    const std::vector<NameValue> parameters = FittedParameters(fitted);
    RequireReferencesKept(raw, parameters, fitted);

    ReferencedRewrite result;
    result.line = "loadrt " + written[1];
    IniEdit ini(configuration.iniTexts);
    for (const NameValue& parameter : parameters) {
        // Stays null for a parameter the old line does not have; it is then written out like a
        // plain one.
        const RawParameter* same = nullptr;
        for (const RawParameter& written : raw) {
            same = written.name == parameter.name ? &written : same;
        }
        if (same == nullptr || !same->referenced) {
            result.line += " " + parameter.name + "=" + parameter.value;
            continue;
        }
        result.line += " " + same->word;
        // An entry that already gives the fitted value is left alone, so it is not even looked up
        // and cannot cause a refusal.
        if (CurrentValue(load, parameter.name) != parameter.value) {
            ini.Set(ReferencedEntry(same->reference, parameter, configuration), parameter.value);
        }
    }
    // Compared word by word, so spacing and a trailing comment do not count as a change, but a
    // different order of parameters does.
    result.lineChanged = hal::SplitWords(result.line) != written;
    result.ini = std::move(ini).Result();
    return result;
}

}  // namespace pimask::halcheck
