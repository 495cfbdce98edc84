/*
 * Rewrites a LinuxCNC configuration that drives hal_parport so that it drives a Raspberry Pi GPIO
 * driver instead. PortConfiguration hands the parsed configuration to a Porter, which first
 * refuses what it cannot carry over, then collects the load line and the parport names, maps pins
 * to lines, and records one Edit per affected command. Only at the end are edits and INI renames
 * turned into byte replacements and new file contents, which are returned and not written to disk.
 * Problems end the run with a PortError, so a caller gets a complete result or none.
 */
#include "port/port.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/plan.h"
#include "drivers/encode.h"
#include "drivers/pin_names.h"
#include "drivers/warnings.h"
#include "hal/hal_line.h"
#include "hal/halcmd_commands.h"
#include "halcheck/driver_uses.h"
#include "halcheck/verdict.h"
#include "port/integer_text.h"
#include "port/parport_names.h"
#include "port/port_error.h"

namespace pimask::port {

namespace {

using drivers::Driver;
using hal::HalCommand;
using Tokens = std::vector<std::string>;

// One word of a command that names a parport object. The pointer leads into the configuration's
// command list, and token is the word's index in that command's prepared tokens.
struct Reference {
    const HalCommand* command;
    std::size_t token;
    ParportName name;
};

// What becomes of one command: removed, or its code replaced, with lines
// added before or after it.
struct Edit {
    // Removal outranks the other fields: Rewritten drops the command's bytes and its line end and
    // ignores any new text.
    bool remove = false;
    std::optional<std::string> text;  // the whole command's new text
    std::string before;               // whole lines, each ending in "\n"
    std::string after;                // whole lines, each starting with "\n"
};

std::string Where(const HalCommand& command) {
    return hal::Place(command) + ": ";
}

// Where a command's bytes are: its HAL file's, or for an INI file's
// [HAL]HALCMD entry the line of the INI file that holds it.
struct Span {
    std::shared_ptr<const std::string> text;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool halFile = true;  // a '#' starts a comment there; in an INI value it does not
};

// The bytes of line `number` (from 1) of a text, without its line end.
std::optional<std::pair<std::size_t, std::size_t>> LineSpan(const std::string& text, int number) {
    std::size_t begin = 0;
    for (int line = 1; line < number; ++line) {
        begin = text.find('\n', begin);
        if (begin == std::string::npos) {
            return std::nullopt;
        }
        ++begin;
    }
    std::size_t end = std::min(text.find('\n', begin), text.size());
    if (end > begin && text[end - 1] == '\r') {
        --end;
    }
    return std::pair{begin, end};
}

Span SpanOf(const HalCommand& command, const hal::IniTexts& iniTexts) {
    if (command.inHalFile) {
        return {command.fileText, command.begin, command.end, true};
    }
    // The command's own begin and end are used for HAL files only; for an INI entry the whole line
    // is taken, key included, and found by its number.
    const auto ini = iniTexts.find(command.path);
    if (ini == iniTexts.end()) {
        throw PortError(Where(command) + "the INI file that holds this entry was not read");
    }
    const std::optional<std::pair<std::size_t, std::size_t>> line =
        LineSpan(*ini->second, command.line);
    if (!line) {
        throw PortError(Where(command) + "the INI file's line is not there");
    }
    const auto [begin, end] = *line;
    // Only one line is replaced, so an entry continued with a backslash would be rewritten in
    // part.
    if (end > begin && (*ini->second)[end - 1] == '\\') {
        throw PortError(Where(command) +
                        "an INI entry naming the parallel port goes on over several lines; "
                        "join it into one line first");
    }
    return {ini->second, begin, end, false};
}

// Bytes of a file to be replaced: a command, or an INI entry's line.
struct Replacement {
    std::shared_ptr<const std::string> text;
    std::size_t begin = 0;
    std::size_t end = 0;
    int line = 0;
    bool remove = false;  // the line goes, with its line end
    std::string after;
};

std::string RawText(const Span& span) {
    return span.text->substr(span.begin, span.end - span.begin);
}

std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Whether `text` is `word` in any case, as strcasecmp compares ASCII.
bool SameInAnyCase(std::string_view text, std::string_view word) {
    // The four-iterator form of std::equal also compares lengths, so a mere prefix such as tru is
    // no match. The casts matter because tolower is undefined for a negative char.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// halcmd's reading of a bit value: 1 or TRUE, 0 or FALSE, any case.
std::optional<bool> BitValue(const std::string& text) {
    if (text == "1" || SameInAnyCase(text, "true")) {
        return true;
    }
    if (text == "0" || SameInAnyCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// The name and value a "setp NAME VALUE" or "NAME = VALUE" sets, when the
// reference is that name.
std::optional<std::string> SetValue(const Reference& reference) {
    // Exactly three tokens are required: in setp parport.0.pin-02-out-invert 1 the reference is
    // token 1 and the result is 1. Another kind of command on a parameter gives nothing, which
    // ReadParameters turns into an error.
    const Tokens& tokens = reference.command->prepared.tokens;
    if (tokens.size() == 3 && tokens[0] == "setp" && reference.token == 1) {
        return tokens[2];
    }
    if (tokens.size() == 3 && tokens[1] == "=" && reference.token == 0) {
        return tokens[2];
    }
    return std::nullopt;
}

// Where `word` stands as a whole word (blanks or the ends around it) in
// text[from, length), or npos.
std::size_t FindWord(const std::string& text, const std::string& word, std::size_t from,
                     std::size_t length) {
    const auto isBlank = [&text](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
    // A hit inside a longer word is passed over and the search resumes one character on:
    // parport.0.pin-02-out is not found in parport.0.pin-02-out-invert, because a dash follows it.
    for (std::size_t found = text.find(word, from);
         found != std::string::npos && found + word.size() <= length;
         found = text.find(word, found + 1)) {
        if ((found == 0 || isBlank(found - 1)) &&
            (found + word.size() == length || isBlank(found + word.size()))) {
            return found;
        }
    }
    return std::string::npos;
}

bool IsPin(ParportObject object) {
    return object == ParportObject::PinOut || object == ParportObject::PinIn ||
           object == ParportObject::PinInNot;
}

// The command's text with each `from` (a whole word of its code, outside
// its comment) replaced by its `to`, every other byte kept.
// A rename that halcmd's substitution makes: the word comes from an INI
// entry, whose value is renamed instead. True when it is so.
using ViaEntry = std::function<bool(const std::string& from, const std::string& to)>;

// The command's text with each `from` (a whole word of its code, outside
// its comment) replaced by its `to`, every other byte kept; a `from` that
// is not written there goes to `viaEntry`.
std::string Renamed(const HalCommand& command, const Span& span,
                    const std::vector<std::pair<std::string, std::string>>& renames,
                    const ViaEntry& viaEntry) {
    // The blank test in FindWord knows only spaces and tabs, so a word next to a line break would
    // be missed; commands over several lines are refused up front.
    if (command.firstLine != command.line) {
        throw PortError(Where(command) +
                        "a command over several lines names the parallel port; join it into "
                        "one line first");
    }
    const std::string raw = RawText(span);
    // Words in a HAL comment must stay as they are, so the search ends where the code ends; an INI
    // value has no such comment and is searched whole.
    const std::size_t codeLength = span.halFile ? hal::WithoutComment(raw).code.size() : raw.size();
    std::string out;
    std::size_t at = 0;
    for (const auto& [from, to] : renames) {
        // The search starts after the previous replacement, so renames must come in the order of
        // the words in the line. That also lets a name written twice be replaced once per entry.
        const std::size_t found = FindWord(raw, from, at, codeLength);
        if (found == std::string::npos) {
            if (!viaEntry(from, to)) {
                throw PortError(Where(command) + from +
                                " comes from a substitution or a quote; write it out to port it");
            }
            continue;
        }
        out += raw.substr(at, found - at) + to;
        at = found + from.size();
    }
    return out + raw.substr(at);
}

// Carries one run from configuration to result. The steps fill shared members in turn (loads,
// references, parameters, mapping, edits), and later steps read what earlier ones left, so a
// Porter serves a single Run. The configuration is only pointed to: it must outlive the Porter,
// and its command list must not change meanwhile, since load_, references_ and the keys of edits_
// are addresses of its commands.
class Porter {
  public:
    Porter(PortRequest request, const hal::Configuration& configuration)
        : request_(std::move(request)), configuration_(&configuration) {}

    // The order is binding. FindLoads sets load_ and ports_, which validation in FindReferences
    // needs. ReadParameters and MapPins must both precede the first use of Reset, which looks at
    // reset_ and mapping_, and of NeedsNot, which looks at inverted_ and inNotUsed_.
    // RenameReferences comes before PlaceFunctions, which may still remove a command already
    // renamed. Apply reads the finished edits.
    PortResult Run() {
        RefuseWhatCheckRefuses();
        RefuseWhatHalcmdRefuses();
        FindLoads();
        FindReferences();
        ReadParameters();
        MapPins();
        RefuseWhatTheDriverLacks();
        RenameReferences();
        PlaceFunctions();
        ReplaceLoadLine();
        return Apply();
    }

  private:
    void RefuseWhatCheckRefuses() const {
        halcheck::VerdictRequest request;
        request.fit = false;
        const halcheck::Verdict verdict = halcheck::JudgeConfiguration(*configuration_, request);
        for (const hal::Finding& finding : verdict.findings) {
            if (finding.severity == hal::Severity::Error) {
                throw PortError("check refuses the configuration: " + hal::FormatFinding(finding));
            }
        }
    }

    // halcmd runs neither a line it refuses nor one of an unknown command:
    // one of those that names the port is not ported as if it ran.
    void RefuseWhatHalcmdRefuses() const {
        for (const HalCommand& command : configuration_->commands) {
            const Tokens& tokens = command.prepared.tokens;
            if (std::none_of(tokens.begin(), tokens.end(), [](const std::string& token) {
                    return token.find("parport") != std::string::npos;
                })) {
                continue;
            }
            // For an unresolved command the recorded problem is set aside and the tokens alone are
            // judged by HalcmdProblem; otherwise the recorded problem has precedence.
            std::string problem = command.prepared.unresolved ? "" : command.prepared.problem;
            if (problem.empty()) {
                problem = hal::HalcmdProblem(tokens);
            }
            if (!problem.empty()) {
                throw PortError(Where(command) + "halcmd refuses this line (" + problem +
                                "), which names the parallel port; fix it first");
            }
        }
    }

    void FindLoads() {
        for (const HalCommand& command : configuration_->commands) {
            const Tokens& tokens = command.prepared.tokens;
            if (tokens.size() < 2 || tokens[0] != "loadrt") {
                continue;
            }
            if (tokens[1] == "hal_parport") {
                if (load_ != nullptr) {
                    throw PortError(Where(command) +
                                    "hal_parport is loaded a second time, which LinuxCNC refuses");
                }
                load_ = &command;
                ports_ = ReadParportCfg(CfgOf(Tokens(tokens.begin() + 2, tokens.end())));
            } else if (tokens[1] == "probe_parport") {
                // Marking the removal now also makes FindReferences skip this command.
                edits_[&command].remove = true;
                notes_.push_back("removed " + hal::Place(command) + ": loadrt probe_parport");
            } else if (tokens[1] == "not") {
                notLoad_ = &command;
            } else if (const std::optional<Driver> driver = drivers::DriverByName(tokens[1])) {
                throw PortError(Where(command) + "the configuration loads " +
                                std::string(drivers::DriverName(*driver)) +
                                " already: it is no parallel-port configuration to port");
            }
        }
        if (load_ == nullptr) {
            throw PortError("the configuration loads no hal_parport: there is nothing to port");
        }
        // ReplaceLoadLine may put several lines in this place, which one INI entry cannot hold,
        // and it copies indentation and comment from a single line.
        if (!load_->inHalFile || load_->firstLine != load_->line) {
            throw PortError(Where(*load_) +
                            "the hal_parport load line is in the INI file or over several lines; "
                            "make it one line of a HAL file first");
        }
    }

    void FindReferences() {
        for (const HalCommand& command : configuration_->commands) {
            if (&command == load_ || edits_.contains(&command)) {
                continue;
            }
            const Tokens& tokens = command.prepared.tokens;
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                const std::optional<ParportName> name = ParseParportName(tokens[i]);
                if (!name) {
                    // A word that contains parport. without starting with it cannot be renamed as
                    // a whole word. Words containing sim_parport, such as
                    // sim_parport.0.pin-02-out, are exempt and stay as they are.
                    if (tokens[i].find("parport.") != std::string::npos &&
                        tokens[i].find("sim_parport") == std::string::npos) {
                        throw PortError(Where(command) + tokens[i] +
                                        ": a parallel-port name in quotes or inside a word; "
                                        "write it as a word of its own to port it");
                    }
                    continue;
                }
                Validate(command, tokens[i], *name);
                // References end up in command order and, within a command, in word order.
                // ReadParameters relies on the first for the last value to win, Renamed on the
                // second for its left-to-right search.
                references_.push_back({&command, i, *name});
            }
        }
    }

    // Checks a name against the ports and directions that the cfg= string yields, so that later
    // steps can map a reference without asking whether hal_parport would have made it.
    void Validate(const HalCommand& command, const std::string& text,
                  const ParportName& name) const {
        if (name.object == ParportObject::Other) {
            throw PortError(Where(command) + text + " has no equivalent in " +
                            std::string(drivers::DriverName(request_.driver)));
        }
        // The cast keeps the comparison signed: the -1 of read-all and write-all would otherwise
        // become a huge unsigned number and be refused here.
        if (name.port >= static_cast<int>(ports_.size())) {
            throw PortError(Where(command) + text + ": hal_parport makes only " +
                            std::to_string(ports_.size()) + " port(s) with " + CfgText());
        }
        if (name.port < 0) {
            return;
        }
        const ParportPort& port = ports_[static_cast<std::size_t>(name.port)];
        const bool wantsOutput = name.object == ParportObject::PinOut ||
                                 name.object == ParportObject::PinOutInvert ||
                                 name.object == ParportObject::PinOutReset;
        const bool wantsInput =
            name.object == ParportObject::PinIn || name.object == ParportObject::PinInNot;
        if (wantsOutput || wantsInput) {
            // With the mode word in, pin 2 is an input: asking for pin-02-out compares false with
            // true and is refused, while pin-02-in compares false with false and passes. Pins
            // without a signal are refused both ways.
            const std::optional<Direction> direction = PinDirection(port, name.db25);
            if (!direction || (*direction == Direction::Output) != wantsOutput) {
                throw PortError(Where(command) + text + ": hal_parport does not make it with " +
                                CfgText());
            }
        }
        if (name.object == ParportObject::ResetTime && port.dataIn) {
            throw PortError(Where(command) + text + ": hal_parport does not make it with " +
                            CfgText());
        }
    }

    Span SpanOf(const HalCommand& command) const {
        return port::SpanOf(command, configuration_->iniTexts);
    }

    std::string CfgText() const { return "cfg=\"" + CfgOf(load_->prepared.tokens) + "\""; }

    // The final values of -out-invert and -out-reset, which are what the
    // threads run with.
    void ReadParameters() {
        for (const Reference& reference : references_) {
            const ParportObject object = reference.name.object;
            if (object != ParportObject::PinOutInvert && object != ParportObject::PinOutReset &&
                object != ParportObject::ResetTime) {
                continue;
            }
            // Inversion and reset become part of the load line, so their values must be constants
            // known now; a parameter named in another kind of command has none.
            const std::optional<std::string> value = SetValue(reference);
            if (!value) {
                throw PortError(Where(*reference.command) +
                                reference.command->prepared.tokens[reference.token] +
                                ": only setp of it can be ported");
            }
            const PortPin pin{reference.name.port, reference.name.db25};
            // Only the form of a reset-time command is checked; its value is not kept, because the
            // command itself stays under a new name if some pin is reset.
            if (object == ParportObject::ResetTime) {
                continue;
            }
            // Later references overwrite earlier ones, so setp to 1 followed by setp to 0 leaves
            // the pin at 0.
            const std::optional<bool> bit = BitValue(*value);
            if (!bit) {
                throw PortError(Where(*reference.command) + "'" + *value + "' is no bit value");
            }
            (object == ParportObject::PinOutInvert ? inverted_ : reset_)[pin] = *bit;
        }
    }

    // Gathers the pins the commands use, completes the mapping and fills the plan. Parameters such
    // as -out-invert do not count as use: a pin that appears only there gets no line.
    void MapPins() {
        // Keyed by port and DB25 pin, the map merges repeated mentions and gives inUse_ its
        // ascending order, which in turn decides who gets the preferred lines first.
        std::map<PortPin, Direction> used;
        for (const Reference& reference : references_) {
            if (IsPin(reference.name.object)) {
                const PortPin pin{reference.name.port, reference.name.db25};
                used[pin] = reference.name.object == ParportObject::PinOut ? Direction::Output
                                                                           : Direction::Input;
                if (reference.name.object == ParportObject::PinInNot) {
                    inNotUsed_.insert(pin);
                }
                const Tokens& tokens = reference.command->prepared.tokens;
                // In a net command token 1 is the signal and pins follow it, hence the test for an
                // index above 1. emplace keeps the first signal found for a pin.
                if (tokens[0] == "net" && reference.token > 1) {
                    (reference.name.object == ParportObject::PinInNot ? notSignal_ : signal_)
                        .emplace(pin, tokens[1]);
                }
            }
        }
        for (const auto& [pin, direction] : used) {
            inUse_.push_back({pin, direction});
        }
        if (inUse_.empty()) {
            throw PortError(Where(*load_) +
                            "the configuration uses none of the parallel port's pins: there is "
                            "nothing to wire to the header");
        }
        // The user's choices are checked against inUse_ before the proposal fills the rest, so
        // every pin in use has an entry afterwards and mapping_.at cannot fail for it.
        mapping_ = ProposeMapping(inUse_, ReadMap(request_.map, inUse_));
        for (const PinInUse& use : inUse_) {
            plan_[Index(*mapping_.at(use.pin))] =
                use.direction == Direction::Output ? Role::Output : Role::Input;
        }
    }

    bool Inverted(const PortPin& pin) const {
        const auto found = inverted_.find(pin);
        return found != inverted_.end() && found->second;
    }

    // A reset setting counts only for a pin that is mapped, that is, used as a pin. Before MapPins
    // has run the answer is false for any pin.
    bool Reset(const PortPin& pin) const {
        const auto found = reset_.find(pin);
        return found != reset_.end() && found->second && mapping_.contains(pin);
    }

    bool AnyReset() const {
        return std::any_of(reset_.begin(), reset_.end(),
                           [this](const auto& entry) { return Reset(entry.first); });
    }

    // hal_pi_gpio inverts through not: one instance per inverted pin.
    bool NeedsNot(const PortPin& pin) const {
        // For an input only -in-not can ask for an inverter, because Validate refuses -out-invert
        // on inputs. With hal_gpio neither case needs one: the load line's invert= and the
        // driver's second input pin name serve instead.
        return request_.driver == Driver::PiGpio && (Inverted(pin) || inNotUsed_.contains(pin));
    }

    void RefuseWhatTheDriverLacks() const {
        if (request_.driver == Driver::PiGpio && AnyReset()) {
            throw PortError(
                "the configuration resets output pins after each write (-out-reset 1 with "
                "parport's reset function, StepConf's doublestep): hal_pi_gpio has no reset; "
                "port it with --driver hal_gpio, or make it in StepConf without doublestep");
        }
    }

    std::string LineName(const PinColumn& column) const { return request_.names[Index(column)]; }

    // The last argument selects among the names HalPinNames lists for the line: 0 is the default,
    // and 1 is what NewName uses for -in-not. An index beyond the list throws from at.
    std::string DriverPin(const PinColumn& column, Role role, std::size_t which = 0) const {
        return drivers::HalPinNames(request_.driver, column, role, LineName(column)).at(which);
    }

    // Names the inverter after the header pin: an output on header pin 7 gives not-pin-07-out.
    // NewName, PlaceFunctions and ReplaceLoadLine all call this, so the instance, its function and
    // its pins agree.
    std::string NotName(const PortPin& pin, Direction direction) const {
        return "not-pin-" + TwoDigits(mapping_.at(pin)->headerPin) +
               (direction == Direction::Output ? "-out" : "-in");
    }

    std::string NewName(const Reference& reference) const {
        const std::string driver(drivers::DriverName(request_.driver));
        const PortPin pin{reference.name.port, reference.name.db25};
        switch (reference.name.object) {
            case ParportObject::PinOut:
                // With an inverter the command's signal goes into the inverter's input;
                // ReplaceLoadLine adds the net from the inverter's output to the driver's pin.
                return NeedsNot(pin) ? NotName(pin, Direction::Output) + ".in"
                                     : DriverPin(*mapping_.at(pin), Role::Output);
            case ParportObject::PinIn:
                return DriverPin(*mapping_.at(pin), Role::Input);
            case ParportObject::PinInNot:
                return request_.driver == Driver::PiGpio
                           ? NotName(pin, Direction::Input) + ".out"
                           : DriverPin(*mapping_.at(pin), Role::Input, 1);
            // Per-port and all-port functions share one new name, so several addf lines can end up
            // with the same function; PlaceFunctions keeps one of them.
            case ParportObject::Read:
            case ParportObject::ReadAll:
                return driver + ".read";
            case ParportObject::Write:
            case ParportObject::WriteAll:
                return driver + ".write";
            case ParportObject::Reset:
                return driver + ".reset";
            case ParportObject::ResetTime:
                return driver + ".reset_ns";
            default:
                return {};
        }
    }

    // Parameters whose effect moves into the load line go, and so do the
    // reset's parameter and function when nothing is reset.
    bool Drops(const Reference& reference) const {
        // Inversion and reset flags go in any case. reset-time and the reset function stay if some
        // mapped pin is reset, so the answer is valid only once ReadParameters and MapPins are
        // done.
        const ParportObject object = reference.name.object;
        return object == ParportObject::PinOutInvert || object == ParportObject::PinOutReset ||
               ((object == ParportObject::ResetTime || object == ParportObject::Reset) &&
                !AnyReset());
    }

    void RenameReferences() {
        std::map<const HalCommand*, std::vector<std::pair<std::string, std::string>>> renames;
        for (const Reference& reference : references_) {
            if (Drops(reference)) {
                Remove(*reference.command, "no longer needed");
                continue;
            }
            const std::string& text = reference.command->prepared.tokens[reference.token];
            renames[reference.command].emplace_back(text, NewName(reference));
        }
        for (const auto& entry : renames) {
            const HalCommand& command = *entry.first;
            // A command with a dropped reference is removed whole, so its remaining names are not
            // rewritten.
            if (!edits_[&command].remove) {
                edits_[&command].text =
                    Renamed(command, SpanOf(command), entry.second,
                            [this, &command](const std::string& from, const std::string& to) {
                                return RenameEntry(command, from, to);
                            });
            }
        }
    }

    // A word of the command that halcmd takes from an INI entry written
    // [SECTION]KEY: the entry whose value it is gets the new name.
    bool RenameEntry(const HalCommand& command, const std::string& from, const std::string& to) {
        if (configuration_->ini == nullptr || !command.inHalFile) {
            return false;
        }
        const std::string raw = RawText(SpanOf(command));
        const std::string code(hal::WithoutComment(raw).code);
        // For net a [HAL]PIN the bracket opens at 6 and closes at 10, and end walks to 13, the
        // last character before a blank or the end. That yields section HAL and a key of 13 - 10 =
        // 3 characters, PIN.
        for (std::size_t open = code.find('['); open != std::string::npos;
             open = code.find('[', open + 1)) {
            const std::size_t close = code.find(']', open);
            std::size_t end = close;
            while (end != std::string::npos && end + 1 < code.size() && code[end + 1] != ' ' &&
                   code[end + 1] != '\t') {
                ++end;
            }
            if (close == std::string::npos || end == close) {
                continue;
            }
            const std::optional<hal::IniValue> entry = configuration_->ini->Find(
                code.substr(close + 1, end - close), code.substr(open + 1, close - open - 1));
            // The whole value must equal the name, so an entry that holds more than the one word
            // is not taken.
            if (entry && entry->value == from && entry->line != nullptr) {
                // Keyed by the entry's place, so several commands using the same entry lead to one
                // replacement. The command's own text keeps its [SECTION]KEY.
                entryRenames_[{entry->line->path, entry->line->number}] = {from, to};
                return true;
            }
        }
        return false;
    }

    void Remove(const HalCommand& command, const std::string& why) {
        if (!edits_[&command].remove) {
            edits_[&command].remove = true;
            notes_.push_back("removed " + hal::Place(command) + ": " +
                             std::string(hal::WithoutComment(RawText(SpanOf(command))).code) +
                             " (" + why + ")");
        }
    }

    // The driver has one read, one write and one reset for every port: the
    // first addf of each stays, in its thread and place; the others, which
    // must be in the same thread, go.
    void PlaceFunctions() {
        // Keyed by the driver's function name, so that the read of port 0, the read of port 1 and
        // read-all compete for one place.
        std::map<std::string, const Reference*> first;
        for (const Reference& reference : references_) {
            const Tokens& tokens = reference.command->prepared.tokens;
            // Token 1 of an addf is the function and token 2 the thread. A dropped reset is
            // already removed and must not claim the place.
            if (tokens[0] != "addf" || reference.token != 1 || Drops(reference)) {
                continue;
            }
            const std::string function = NewName(reference);
            const auto [kept, isFirst] = first.emplace(function, &reference);
            if (isFirst) {
                continue;
            }
            const Tokens& keptTokens = kept->second->command->prepared.tokens;
            if (keptTokens.size() < 3 || tokens.size() < 3 || keptTokens[2] != tokens[2]) {
                throw PortError(Where(*reference.command) +
                                "the ports' functions run in different threads; the driver has "
                                "one " +
                                function + " for every line");
            }
            // RenameReferences has already given this command new text, but removal takes
            // precedence when the edits are applied.
            Remove(*reference.command, "the driver's " + function + " serves every port");
        }
        const std::string driver(drivers::DriverName(request_.driver));
        const Reference* read =
            first.contains(driver + ".read") ? first[driver + ".read"] : nullptr;
        const Reference* write =
            first.contains(driver + ".write") ? first[driver + ".write"] : nullptr;
        // A reset gets here only if some pin is reset, as Drops skips it otherwise. It then needs
        // the driver's write in the same thread ahead of it.
        if (const auto reset = first.find(driver + ".reset"); reset != first.end()) {
            const Tokens& tokens = reset->second->command->prepared.tokens;
            if (write == nullptr || tokens.size() < 3 ||
                write->command->prepared.tokens.size() < 3 ||
                tokens[2] != write->command->prepared.tokens[2] ||
                reset->second->command->begin < write->command->begin) {
                throw PortError(Where(*reset->second->command) +
                                "parport's reset does not follow its write in one thread, so "
                                "hal_gpio.reset cannot take its place");
            }
        }
        for (const PinInUse& use : inUse_) {
            if (!NeedsNot(use.pin)) {
                continue;
            }
            // An output inverter must compute before the write sends its result, an input inverter
            // after the read has fetched the value; otherwise the signal would lag by one thread
            // cycle.
            const Reference* anchor = use.direction == Direction::Output ? write : read;
            if (anchor == nullptr) {
                continue;  // the port's own function never ran either
            }
            AddBeside(*anchor->command, NotName(use.pin, use.direction),
                      use.direction == Direction::Output);
        }
    }

    // An inverter's addf beside the driver's read (after it) or write (before
    // it), in the same thread; an addf with a position gets the position that
    // puts the inverter next to the driver's function when halcmd runs it.
    void AddBeside(const HalCommand& anchor, const std::string& function, bool beforeIt) {
        // An INI entry holds a single command, so there is no room for a line before or after it.
        if (!anchor.inHalFile) {
            throw PortError(Where(anchor) +
                            "the inverters cannot go beside an addf of the INI file's HALCMD; "
                            "move it into a HAL file, or port with --driver hal_gpio");
        }
        const Tokens& tokens = anchor.prepared.tokens;
        std::string line = "addf " + function + " " + tokens.at(2);
        // Without a position halcmd appends, so the order of the lines is the order in the thread:
        // before a write, after a read.
        bool after = !beforeIt;
        if (tokens.size() == 4) {
            // An unreadable position and 0 both end up as 0 and are refused together.
            const int position = ReadInteger(tokens[3]).value_or(0);
            if (position == 0) {
                throw PortError(Where(anchor) + "the addf's position '" + tokens[3] +
                                "' is no number halcmd takes");
            }
            // A read at p > 0: the inverter at p + 1 after it; at p < 0, at p
            // after it. A write at p > 0: the inverter at p after it pushes
            // the write behind; at p < 0, at p before it.
            if (beforeIt && position > 0) {
                after = true;
            }
            // A read at 1 gives the inverter 2. A write at 3 gives the inverter 3, added after the
            // write, which moves to 4. For -1 the inverter repeats -1 and the line order alone
            // decides.
            line += " " + std::to_string(!beforeIt && position > 0 ? position + 1 : position);
        }
        // This finds the edit that RenameReferences made; before and after are appended to, since
        // several inverters can share one anchor.
        Edit& edit = edits_[&anchor];
        if (after) {
            edit.after += "\n" + line;
        } else {
            edit.before += line + "\n";
        }
    }

    std::string DriverLoadLine() const {
        std::string line = drivers::EncodeLoadLine(plan_, request_.driver, false, request_.names);
        // The invert= and reset= lists are added for hal_gpio only; with hal_pi_gpio inversion is
        // done by not instances and a reset has been refused earlier.
        if (request_.driver != Driver::Gpio) {
            return line;
        }
        std::string invert;
        std::string reset;
        for (const PinInUse& use : inUse_) {
            const std::string name = LineName(*mapping_.at(use.pin));
            if (use.direction == Direction::Output && Inverted(use.pin)) {
                invert += (invert.empty() ? "" : ",") + name;
            }
            if (use.direction == Direction::Output && Reset(use.pin)) {
                reset += (reset.empty() ? "" : ",") + name;
            }
        }
        return line + (invert.empty() ? "" : " invert=" + invert) +
               (reset.empty() ? "" : " reset=" + reset);
    }

    std::string SignalName(const std::string& wanted) const {
        // A net with a name already in use would join the two signals, so a clash ends the run.
        if (halcheck::SignalNames(configuration_->commands).contains(wanted)) {
            throw PortError("the signal " + wanted +
                            " that the port would add exists already; rename it first");
        }
        return wanted;
    }

    // The load line, with the inverters hal_pi_gpio needs loaded and wired
    // right after it.
    void ReplaceLoadLine() {
        const std::string raw = RawText(SpanOf(*load_));
        const std::string_view code = hal::WithoutComment(raw).code;
        const std::size_t indent = code.find_first_not_of(" \t");
        std::string text = raw.substr(0, indent) + DriverLoadLine();
        // The comment keeps its place after the code's blanks.
        const std::size_t codeEnd = code.find_last_not_of(" \t") + 1;
        text += raw.substr(codeEnd);
        std::string names;
        std::string nets;
        for (const PinInUse& use : inUse_) {
            if (!NeedsNot(use.pin)) {
                continue;
            }
            const std::string notName = NotName(use.pin, use.direction);
            names += (names.empty() ? "" : ",") + notName;
            const PinColumn& column = *mapping_.at(use.pin);
            // The configuration's signal now ends at the inverter's input, so a new signal has to
            // lead from its output to the driver's pin, for example pi-pin-07-out.
            if (use.direction == Direction::Output) {
                nets += "\nnet " + SignalName("pi-pin-" + TwoDigits(column.headerPin) + "-out") +
                        " " + notName + ".out => " + DriverPin(column, Role::Output);
            } else if (const auto signal = signal_.find(use.pin); signal != signal_.end()) {
                // The driver's pin is on this signal already through the renamed -in, and a HAL
                // pin can join only one signal, so the inverter is hooked to the same one.
                nets += "\nnet " + signal->second + " " + notName + ".in";
            } else {
                // With -in on no net, the driver's pin is free and a new signal links it to the
                // inverter.
                nets += "\nnet " + SignalName("pi-pin-" + TwoDigits(column.headerPin) + "-in") +
                        " " + DriverPin(column, Role::Input) + " => " + notName + ".in";
            }
        }
        if (names.empty()) {
            edits_[load_].text = text;
        } else if (notLoad_ == nullptr) {
            edits_[load_].text = text + "\nloadrt not names=" + names + nets;
        } else {
            // halcmd loads not once: its instances join the configuration's,
            // named as count= names them, and are wired once it is loaded.
            // Loaded after hal_parport, it moves up to the driver's line, so
            // that the inverters exist when the driver's read and write are
            // added to their thread.
            const std::string notLine = NotLoadLine(names);
            // Both pointers lead into the same command list, so the lower address is the earlier
            // command.
            if (notLoad_ < load_) {
                edits_[notLoad_].text = notLine;
                // The nets wait for the driver's load line even though not is loaded earlier,
                // because they name pins of both.
                edits_[load_].text = text + nets;
            } else {
                edits_[load_].text = text + "\n" + notLine + nets;
                // Its new text stands at the driver's line now; leaving the old one would load not
                // twice.
                edits_[notLoad_].remove = true;
                notes_.push_back("moved " + hal::Place(*notLoad_) +
                                 ": loadrt not, to the driver's load line, with the inverters");
            }
        }
    }

    // Merges the configuration's own instances with the inverters into one names= list. Own names
    // come first and keep their spelling, so the pins the configuration already uses still exist.
    std::string NotLoadLine(const std::string& names) const {
        const Tokens& tokens = notLoad_->prepared.tokens;
        std::string own;
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            const std::string& word = tokens[i];
            if (word.starts_with("names=")) {
                own = word.substr(6);
                continue;
            }
            // A result of -1 stands for a word that is not count= or whose number cannot be read;
            // both are refused, as is a negative count.
            const int count = word.starts_with("count=")
                                  ? ReadInteger(std::string_view(word).substr(6)).value_or(-1)
                                  : -1;
            if (count < 0) {
                throw PortError(Where(*notLoad_) + "the configuration's not takes '" + word +
                                "', which the port cannot merge its inverters into");
            }
            for (int n = 0; n < count; ++n) {
                // A count=2 is written out as not.0,not.1, so that the inverters can follow in the
                // same list.
                own += (n == 0 ? "not." : ",not.") + std::to_string(n);
            }
        }
        if (!notLoad_->inHalFile || notLoad_->firstLine != notLoad_->line) {
            throw PortError(Where(*notLoad_) +
                            "the not load line is in the INI file or over several lines; make "
                            "it one line of a HAL file first");
        }
        const std::string raw = RawText(SpanOf(*notLoad_));
        const std::string_view code = hal::WithoutComment(raw).code;
        // With neither names= nor a count above 0, one instance not.0 is listed, then the
        // inverters: names=not.0,not-pin-07-out.
        std::string line =
            "loadrt not names=" + (own.empty() ? std::string("not.0") : own) + "," + names;
        if (notLoad_ > load_) {
            return line;  // moved: its comment stays nowhere
        }
        return raw.substr(0, code.find_first_not_of(" \t")) + line +
               raw.substr(code.find_last_not_of(" \t") + 1);
    }

    PortResult Apply() {
        PortResult result;
        result.wiring = WiringRows();
        result.loadLine = DriverLoadLine();
        std::map<std::string, std::vector<Replacement>> byFile;
        for (const auto& entry : edits_) {
            byFile[entry.first->path].push_back(CommandReplacement(*entry.first, entry.second));
        }
        for (const auto& [place, rename] : entryRenames_) {
            byFile[place.first].push_back(EntryReplacement(place.first, place.second, rename));
        }
        for (auto& [path, replacements] : byFile) {
            RefuseOutsideFolder(path);
            // The edits are ordered by command address and INI renames were added after the
            // commands, while Rewritten copies forward through the file and needs ascending
            // offsets.
            std::sort(replacements.begin(), replacements.end(),
                      [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });
            result.files.push_back({path, Rewritten(path, replacements, result.changes)});
        }
        drivers::Warnings risky;
        drivers::WarnRiskyLines(plan_, risky);
        for (const std::string& warning : risky) {
            // Without --map the proposal reaches the last lines of its table only after the others
            // are gone, so the remark holds; with --map the user may have chosen the line.
            result.notes.push_back(warning +
                                   (request_.map.empty() ? " (no safer line was left)" : ""));
        }
        result.notes.insert(result.notes.end(), notes_.begin(), notes_.end());
        return result;
    }

    Replacement CommandReplacement(const HalCommand& command, const Edit& edit) const {
        const Span span = SpanOf(command);
        std::string text = edit.before;
        text += edit.text ? *edit.text : RawText(span);
        text += edit.after;
        return {span.text, span.begin, span.end, command.firstLine, edit.remove, std::move(text)};
    }

    // An INI entry's line with the parport name in its value renamed.
    Replacement EntryReplacement(const std::string& path, int line,
                                 const std::pair<std::string, std::string>& rename) const {
        const auto ini = configuration_->iniTexts.find(path);
        const std::optional<std::pair<std::size_t, std::size_t>> span =
            ini == configuration_->iniTexts.end() ? std::nullopt : LineSpan(*ini->second, line);
        if (!span) {
            throw PortError(hal::Place(path, line) + ": the INI entry was not read");
        }
        const std::string raw = ini->second->substr(span->first, span->second - span->first);
        const std::size_t equals = raw.find('=');
        // The search starts behind the first '=', so a key is not mistaken for the value.
        const std::size_t found = equals == std::string::npos
                                      ? std::string::npos
                                      : FindWord(raw, rename.first, equals + 1, raw.size());
        if (found == std::string::npos || raw.ends_with('\\')) {
            throw PortError(hal::Place(path, line) + ": the entry holding " + rename.first +
                            " cannot be rewritten; write the name into the HAL file to port it");
        }
        return {ini->second,
                span->first,
                span->second,
                line,
                false,
                raw.substr(0, found) + rename.second + raw.substr(found + rename.first.size())};
    }

    std::vector<WiringRow> WiringRows() const {
        std::vector<WiringRow> rows;
        for (const PinInUse& use : inUse_) {
            // A pin counts as inverted if its output is inverted or its -in-not is used, whichever
            // driver does it.
            WiringRow row{use.pin, mapping_.at(use.pin), use.direction,
                          Inverted(use.pin) || inNotUsed_.contains(use.pin), ""};
            for (const auto* signals : {&signal_, &notSignal_}) {
                if (const auto found = signals->find(use.pin); found != signals->end()) {
                    row.signals += (row.signals.empty() ? "" : ", ") + found->second;
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // One file's new text: its replacements (in file order) made, every
    // byte between them kept.
    static std::string Rewritten(const std::string& path,
                                 const std::vector<Replacement>& replacements,
                                 std::vector<Change>& changes) {
        // The list is not empty here, as Apply creates an entry only when it adds a replacement.
        // All of a file's replacements are taken to refer to the same text.
        const std::string& old = *replacements.front().text;
        std::string contents;
        std::size_t at = 0;
        for (const Replacement& replacement : replacements) {
            contents += old.substr(at, replacement.begin - at);
            at = replacement.end;
            const std::string before = old.substr(replacement.begin, at - replacement.begin);
            if (replacement.remove) {
                // For "a\nb\nc\n" with b at 2 to 3 removed, at goes from 3 to 4 and "a\nc\n"
                // remains. Both kinds of line end are covered, and a last line without one moves
                // nothing.
                at += old.compare(at, 2, "\r\n") == 0 ? 2 : (old.compare(at, 1, "\n") == 0 ? 1 : 0);
            } else {
                contents += replacement.after;
            }
            changes.push_back(
                {path, replacement.line, before, replacement.remove ? "" : replacement.after});
        }
        return contents + old.substr(at);
    }

    void RefuseOutsideFolder(const std::string& path) const {
        if (request_.folder.empty()) {
            return;
        }
        // Both paths are made absolute and canonical first, so that symbolic links and .. parts do
        // not change the outcome; the weak form also accepts a path that does not fully exist.
        const std::filesystem::path folder =
            std::filesystem::weakly_canonical(std::filesystem::absolute(request_.folder));
        const std::filesystem::path file =
            std::filesystem::weakly_canonical(std::filesystem::absolute(path));
        // Paths are compared component by component: the file is inside if the whole folder path
        // is matched, so /a/bc does not count as inside /a/b.
        if (std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first !=
            folder.end()) {
            throw PortError(path +
                            " names the parallel port but lies outside the configuration's "
                            "folder, so the port cannot carry it; copy it into the folder first");
        }
    }

    PortRequest request_;
    const hal::Configuration* configuration_;
    const HalCommand* load_ = nullptr;
    // Indexed by the N of parport.N.
    std::vector<ParportPort> ports_;
    const HalCommand* notLoad_ = nullptr;  // the configuration's own not
    std::vector<Reference> references_;
    std::map<PortPin, bool> inverted_;
    std::map<PortPin, bool> reset_;
    std::set<PortPin> inNotUsed_;
    std::map<PortPin, std::string> signal_;     // the -in or -out pin's net
    std::map<PortPin, std::string> notSignal_;  // the -in-not pin's net
    // Ascending by port and DB25 pin; fixes the order of inverters, nets and wiring rows.
    std::vector<PinInUse> inUse_;
    Mapping mapping_;
    Plan plan_{};
    // One edit per command, so the steps add to each other's work on the same line.
    std::map<const HalCommand*, Edit> edits_;
    // INI entries whose value is a parport name: by file and line, the
    // name and its new one.
    std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> entryRenames_;
    std::vector<std::string> notes_;
};

}  // namespace

bool LoadsParport(const std::vector<HalCommand>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const HalCommand& command) {
        const Tokens& tokens = command.prepared.tokens;
        return tokens.size() >= 2 && tokens[0] == "loadrt" && tokens[1] == "hal_parport";
    });
}

// The Porter lives only for this call and holds a copy of the request; the configuration is
// referred to, not copied.
PortResult PortConfiguration(const PortRequest& request, const hal::Configuration& configuration) {
    return Porter(request, configuration).Run();
}

}  // namespace pimask::port
