/*
 * Turns the INI and HAL files a caller names into configurations, each an ordered list of HAL
 * commands with the findings about its files and the look-ups for its references. An INI is split
 * into lines and its #INCLUDE lines expanded, then its HALFILE, HALCMD and POSTGUI_HALFILE entries
 * feed one command list; plain HAL files go straight into such a list. A "source" command gives
 * way to the commands of the file it names. The INI and the base folder must be set before the
 * first HAL file is read, because reading uses both. A named HAL file that is missing becomes a
 * finding and the load goes on, while passing a limit on size, nesting or number of files throws
 * ReadError.
 */
#include "hal/configuration.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "core/text.h"

namespace pimask::hal {

namespace {

namespace fs = std::filesystem;

// halcmd gives up on deeper "source" nesting long before this; it keeps a
// file that sources itself from looping forever here.
constexpr int kMaxSourceDepth = 16;

// With anyCase only the text is lowered, so the suffix must be given in lower case: ".ini" matches
// "M.INI", but ".INI" would match nothing.
bool HasSuffix(std::string_view text, std::string_view suffix, bool anyCase) {
    // Without this test the subtraction below would wrap around for a text shorter than the
    // suffix, and substr would throw.
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    if (!anyCase) {
        return tail == suffix;
    }
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

bool IsIni(const std::string& path) {
    return HasSuffix(path, ".ini", true);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty dir stands for the current folder, so the name stays as it is. FolderOf gives such
    // a dir for a bare "m.ini".
    if (dir.empty() || fs::path(name).is_absolute()) {
        return name;
    }
    return (fs::path(dir) / name).string();
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

bool IsReadableFile(const std::string& path) {
    // The error_code overload makes a path that does not exist give false instead of an exception.
    // Symbolic links are followed, a folder gives false, and the file is not opened here.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string ReadFile(const LoadSettings& settings, const std::string& path) {
    // A reader supplied in the settings takes the place of the disk for the contents only;
    // IsReadableFile still asks the file system.
    return settings.readFile ? settings.readFile(path) : ReadWholeFile(path);
}

// "~/x" is the home folder's x, as LinuxCNC expands it; nothing else is.
std::string ExpandTilde(const std::string& path, const LoadSettings& settings) {
    // The test includes the slash, so "~user/x" stays as it is.
    if (!path.starts_with("~/") || !settings.environment) {
        return path;
    }
    const std::optional<std::string> home = settings.environment("HOME");
    // Only the "~" is dropped and the slash kept: with HOME "/home/u", "~/a.hal" becomes
    // "/home/u/a.hal". With HOME unset the path stays unexpanded.
    return home ? *home + path.substr(1) : path;
}

// LinuxCNC's start script replaces each "#INCLUDE FILE" line of an INI with
// the file's lines before anything reads it. Lines keep the file they come
// from, so that findings name the real file.
std::vector<SourceLine> ExpandIncludes(std::vector<SourceLine> lines, const std::string& iniDir,
                                       const LoadSettings& settings, std::vector<Finding>& findings,
                                       IniTexts& texts) {
    std::vector<SourceLine> expanded;
    for (SourceLine& line : lines) {
        const std::string trimmed(TrimBlanks(line.text));
        // The word must end the line or be followed by a blank, so "#INCLUDED x" remains an
        // ordinary line.
        if (trimmed != "#INCLUDE" && !trimmed.starts_with("#INCLUDE ") &&
            !trimmed.starts_with("#INCLUDE\t")) {
            expanded.push_back(std::move(line));
            continue;
        }
        // "#INCLUDE" is 8 characters long; what follows, without its blanks, is the file name.
        const std::string name(TrimBlanks(std::string_view(trimmed).substr(8)));
        if (name.empty()) {
            findings.push_back(
                {line.path, line.number, Severity::Warning, "#INCLUDE without a file name"});
            continue;
        }
        // A relative name starts from the main INI's folder.
        const std::string path = JoinPath(iniDir, ExpandTilde(name, settings));
        if (!IsReadableFile(path)) {
            std::string message = "#INCLUDE ";
            message.append(name).append(": LinuxCNC cannot read ").append(path);
            findings.push_back({line.path, line.number, Severity::Warning, std::move(message)});
            continue;
        }
        const auto text = std::make_shared<const std::string>(ReadFile(settings, path));
        texts[path] = text;
        // The included lines take the place of the #INCLUDE line, which keeps the order of
        // entries. They are not expanded again, so an #INCLUDE inside an included file stays a
        // plain line.
        for (SourceLine& included : SplitLines(*text, path)) {
            expanded.push_back(std::move(included));
        }
    }
    return expanded;
}

// Builds one configuration and hands it out by move, so a Loader serves for a single load. Its
// counters and caches start empty and cover all files of that configuration together.
class Loader {
  public:
    explicit Loader(LoadSettings settings) : settings_(std::move(settings)) {}

    Configuration LoadIni(const std::string& path) {
        // This replaces the whole configuration, so it has to come before ReadIniText, which
        // stores the INI's bytes in it.
        configuration_ = {path, {}, {}, nullptr};
        const std::string iniDir = FolderOf(path);
        std::vector<SourceLine> lines = SplitLines(ReadIniText(path), path);
        // Only an #INCLUDE at the very start of a line sets off the expansion. Once one does,
        // ExpandIncludes trims each line and so takes the indented ones as well.
        if (std::any_of(lines.begin(), lines.end(),
                        [](const SourceLine& line) { return line.text.starts_with("#INCLUDE"); })) {
            lines = ExpandIncludes(std::move(lines), iniDir, settings_, configuration_.findings,
                                   configuration_.iniTexts);
        }
        auto ini = std::make_shared<const IniFile>(std::move(lines));
        // AddHalFile makes its look-ups from this pointer; set later, references to INI values in
        // the HAL files would find nothing.
        configuration_.ini = ini;
        CheckIniLineEndings(*ini);
        baseDir_ = iniDir;
        // The presence of the entry decides, not its value. It changes which message a missing
        // HALFILE gets.
        twoPass_ = ini->Find("TWOPASS", "HAL").has_value();

        // The order of the three loops is the order of the commands in the configuration: the
        // HALFILEs first, then the HALCMDs, and last the files run once the GUI is up.
        const std::vector<IniValue> halFiles = ini->FindAll("HALFILE", "HAL");
        for (const IniValue& entry : halFiles) {
            AddHalFileEntry(entry, iniDir);
        }
        for (const IniValue& entry : ini->FindAll("HALCMD", "HAL")) {
            AddHalCmd(entry);
        }
        for (const IniValue& entry : ini->FindAll("POSTGUI_HALFILE", "HAL")) {
            AddPostGuiFile(entry, iniDir);
        }
        if (halFiles.empty()) {
            Note(path, 0, "no [HAL]HALFILE entry");
        }
        configuration_.lookups = MakeLookups();
        // A member is not moved by a plain return, so without std::move the configuration would be
        // copied.
        return std::move(configuration_);
    }

    // All the paths go into one configuration, in the order given, named after the first. The list
    // must not be empty, as front() is taken from it.
    Configuration LoadHalFiles(const std::vector<std::string>& paths,
                               const std::optional<std::string>& iniPath) {
        configuration_ = {paths.front(), {}, {}, nullptr};
        if (iniPath) {
            // The INI serves for look-ups only: its HAL entries are not run and its #INCLUDE lines
            // are not expanded.
            auto ini = std::make_shared<const IniFile>(SplitLines(ReadIniText(*iniPath), *iniPath));
            CheckIniLineEndings(*ini);
            configuration_.ini = ini;
        }
        baseDir_.clear();  // halcmd -f opens "source" files from the current folder
        for (const std::string& path : paths) {
            AddHalFile(path, ReadMode::TopLevel, 0);
        }
        configuration_.lookups = MakeLookups();
        return std::move(configuration_);
    }

  private:
    // The INI file's bytes, kept as they were read.
    const std::string& ReadIniText(const std::string& path) {
        // The string is owned through the map's shared_ptr, so the reference returned stays valid
        // when more files are added, for as long as this entry is not replaced.
        std::shared_ptr<const std::string>& kept = configuration_.iniTexts[path];
        kept = std::make_shared<const std::string>(ReadFile(settings_, path));
        return *kept;
    }

    // Each value is looked up once and kept, so that a look-up never copies
    // it: the environment's in this loader, the INI's in the INI file.
    Lookups MakeLookups() const {
        Lookups lookups;
        // The lambda holds its own copy of the environment function and a share of the cache. It
        // can therefore outlive the loader, and look-ups made for different files use the same
        // cached values.
        lookups.environment = [environment = settings_.environment,
                               kept = environment_](const std::string& name) -> const std::string* {
            auto found = kept->find(name);
            if (found == kept->end()) {
                // A name that is not set is kept too, as an empty optional, so the environment is
                // asked once per name whatever the answer.
                found = kept->emplace(name, environment ? environment(name) : std::nullopt).first;
            }
            // The pointer leads into a map node, which later insertions do not move.
            return found->second ? &*found->second : nullptr;
        };
        // The lambda shares ownership of the INI, which keeps the values it points to alive.
        std::shared_ptr<const IniFile> ini = configuration_.ini;
        lookups.ini = [ini, cut = iniCut_](const std::string& section,
                                           const std::string& key) -> const std::string* {
            // FindValue takes the key before the section, the reverse of this lambda's parameters.
            const std::string* value = ini ? ini->FindValue(key, section) : nullptr;
            if (value == nullptr) {
                return nullptr;
            }
            // LinuxCNC's INI reader hands halcmd C strings: a NUL ends the
            // value. Each value is looked at once, and a cut one kept.
            auto [found, added] = cut->try_emplace(value);
            // The cache is keyed by the value's address. An empty optional means there is no NUL
            // and the INI's own string is returned; "ab", NUL, "c" is kept as "ab".
            if (added && value->find('\0') != std::string::npos) {
                found->second = value->substr(0, value->find('\0'));
            }
            return found->second ? &*found->second : value;
        };
        return lookups;
    }

    void Note(const std::string& path, int line, std::string message) {
        configuration_.findings.push_back({path, line, Severity::Note, std::move(message)});
    }

    // Each of the three tests adds at most one finding, however many lines are affected, and one
    // file can get all three. The path comes from the line, since it may belong to an included
    // file.
    void CheckIniLineEndings(const IniFile& ini) {
        if (const SourceLine* line = ini.EmbeddedCarriageReturn()) {
            configuration_.findings.push_back(
                {line->path, line->number, Severity::Error,
                 "File contains ambiguous carriage returns (LinuxCNC cannot read it)"});
        }
        if (const SourceLine* line = ini.LongLine()) {
            configuration_.findings.push_back(
                {line->path, line->number, Severity::Warning,
                 "line longer than " + std::to_string(kIniLineLimit - 1) +
                     " characters: LinuxCNC reads it as several lines"});
        }
        if (const SourceLine* line = ini.DosLineEnding()) {
            configuration_.findings.push_back({line->path, line->number, Severity::Warning,
                                               "File contains DOS-style line endings."});
        }
    }

    // The file a HALFILE entry names, found as LinuxCNC's start script finds
    // it: LIB:NAME in the hallib folder; an absolute path as it is; anything
    // else in the INI's folder first (where a folder of that name ends the
    // search), then in the hallib folder.
    void AddHalFileEntry(const IniValue& entry, const std::string& iniDir) {
        const std::string value = ExpandTilde(entry.value, settings_);
        // Only the first word names the file: "a.tcl x=1" gives "a.tcl". Without a blank the
        // search returns npos and substr takes the whole value.
        const std::string name = value.substr(0, value.find_first_of(" \t"));
        const std::string& where = entry.line->path;
        const int line = entry.line->number;
        // The prefix is tested first because "LIB:x.hal" is not an absolute path and would
        // otherwise be looked for beside the INI.
        const std::optional<std::string> found =
            name.starts_with("LIB:")       ? FindInHalLib(where, line, name)
            : fs::path(name).is_absolute() ? FindAbsolute(where, line, name)
                                           : FindBesideIni(where, line, name, iniDir);
        if (!found) {
            return;
        }
        // This comes after the search, so a Tcl file that is missing is still reported as missing.
        if (HasSuffix(*found, ".tcl", false)) {
            Note(where, line, *found + " skipped: a Tcl HAL file, which haltcl runs");
            return;
        }
        AddHalFile(*found, ReadMode::TopLevel, 0);
    }

    // Each Find... gives the file LinuxCNC runs for NAME, or nothing once it
    // has said why there is none.
    std::optional<std::string> FindInHalLib(const std::string& where, int line,
                                            const std::string& name) {
        // Without the folder nothing can be said about the file, so this is a note and not an
        // error.
        if (settings_.halLibDir.empty()) {
            Note(where, line, name + " skipped: LinuxCNC's hallib folder is not installed here");
            return std::nullopt;
        }
        // Drops the four characters of "LIB:", so "LIB:a.hal" is looked for as "a.hal" in the
        // hallib folder.
        std::string found = JoinPath(settings_.halLibDir, name.substr(4));
        std::error_code error;
        if (!IsReadableFile(found)) {
            // The message depends on who would stop first: the start script, when twopass is on or
            // the name is a folder, and halcmd otherwise.
            Missing(where, line,
                    twoPass_ || fs::is_directory(found, error)
                        ? CannotFind(name)
                        : "LinuxCNC's start script says 'CANNOT READ LIB:file:" + found +
                              "', and halcmd stops with 'Could not open command file '" + found +
                              "''");
            return std::nullopt;
        }
        return found;
    }

    std::optional<std::string> FindAbsolute(const std::string& where, int line,
                                            const std::string& name) {
        std::error_code error;
        if (!IsReadableFile(name)) {
            Missing(where, line,
                    twoPass_ || fs::is_directory(name, error)
                        ? CannotFind(name)
                        : "halcmd stops with 'Could not open command file '" + name + "''");
            return std::nullopt;
        }
        return name;
    }

    std::optional<std::string> FindBesideIni(const std::string& where, int line,
                                             const std::string& name, const std::string& iniDir) {
        // With the INI in "cfg", "a.hal" is tried as "cfg/a.hal" and then in the hallib folder.
        std::string found = JoinPath(iniDir, name);
        std::error_code error;
        // The test is for existence and not for a readable file, so that a folder found here is
        // not passed over in favour of a hallib file.
        const bool inIniDir = fs::exists(found, error);
        if (!inIniDir) {
            if (settings_.halLibDir.empty()) {
                Note(where, line,
                     name +
                         " skipped: not in the INI's folder, and LinuxCNC's hallib "
                         "folder (where LinuxCNC looks next) is not installed here");
                return std::nullopt;
            }
            found = JoinPath(settings_.halLibDir, name);
        }
        if (!IsReadableFile(found)) {
            // Something of that name in the INI's folder that is no
            // readable file (a folder, say) is what LinuxCNC found.
            Missing(where, line,
                    inIniDir ? name + " in the INI's folder is not a file that can be read: " +
                                   CannotFind(name)
                             : name + " is a file neither in the INI's folder nor in " +
                                   settings_.halLibDir + ": " + CannotFind(name));
            return std::nullopt;
        }
        return found;
    }

    std::string CannotFind(const std::string& name) const {
        return std::string("LinuxCNC's start script stops with '") + (twoPass_ ? "twopass:" : "") +
               "CANNOT FIND FILE FOR:" + name + "'";
    }

    // A file that the configuration names but that is not there stops
    // LinuxCNC; the check goes on without it, to find what else is wrong.
    void Missing(const std::string& where, int line, const std::string& what) {
        // Each missing file is recorded twice: as a finding that says the check went on, and in
        // missingFiles with the bare reason.
        configuration_.findings.push_back(
            {where, line, Severity::Error, what + "; checked without it"});
        configuration_.missingFiles.push_back({where, line, Severity::Error, what});
    }

    // The GUIs run each POSTGUI_HALFILE as "halcmd -i INI -f FILE" in the
    // INI's folder once they are up, and end when that fails.
    void AddPostGuiFile(const IniValue& entry, const std::string& iniDir) {
        // The value is taken whole: no tilde expansion, no cut at a blank and no search in the
        // hallib folder, unlike a HALFILE entry.
        const std::string path = JoinPath(iniDir, entry.value);
        // The suffix counts in any case here and is tested before existence, so a Tcl file gets
        // only the note, whether it is there or not.
        if (HasSuffix(path, ".tcl", true)) {
            Note(entry.line->path, entry.line->number,
                 path + " skipped: a Tcl HAL file, which haltcl runs");
            return;
        }
        if (!IsReadableFile(path)) {
            Missing(entry.line->path, entry.line->number,
                    "the GUI runs 'halcmd -i " + fs::path(configuration_.name).filename().string() +
                        " -f " + entry.value +
                        "' once it is up, which stops with 'Could not open command file '" +
                        entry.value + "'', and the GUI ends");
            return;
        }
        AddHalFile(path, ReadMode::TopLevel, 0);
    }

    // A HALCMD entry is run as "halcmd $VALUE": the shell splits it at
    // blanks, and halcmd runs the words without comments or substitution.
    void AddHalCmd(const IniValue& entry) {
        HalCommand command;
        std::size_t start = entry.value.find_first_not_of(" \t");
        while (start != std::string::npos) {
            // At the last word end is npos; the length is then huge, substr stops at the end of
            // the value, and the next search returns npos and ends the loop. "setp x 1" gives the
            // words at 0, 5 and 7.
            const std::size_t end = entry.value.find_first_of(" \t", start);
            command.prepared.tokens.push_back(entry.value.substr(start, end - start));
            start = entry.value.find_first_not_of(" \t", end);
        }
        // Marks a command that has no HAL file behind it; fileText is left unset for the same
        // reason.
        command.inHalFile = false;
        command.path = entry.line->path;
        command.line = command.firstLine = entry.line->number;
        configuration_.commands.push_back(std::move(command));
    }

    // Appends the file's commands to the configuration and calls itself for each "source", so that
    // sourced commands land exactly where the "source" line stood.
    void AddHalFile(const std::string& path, ReadMode mode, int depth) {
        const auto bytes = std::make_shared<const std::string>(ReadFile(settings_, path));
        // A file sourced twice counts twice, since each reading keeps its own bytes. The total is
        // tested before the text is split into commands.
        halTextRead_ += bytes->size();
        if (halTextRead_ > kMaxHalText) {
            // Shifting by 20 bits turns bytes into MiB, as 1 MiB is 1048576 bytes.
            throw ReadError("reading " + path +
                            ", the configuration's HAL files come to more than " +
                            std::to_string(kMaxHalText >> 20) +
                            " MiB in all: is a file sourced over and over?");
        }
        const HalText text = ReadHalText(*bytes, path, MakeLookups(), mode);
        // Line numbers start at 1 in these results, so 0 means that the file has no such line.
        if (text.dosLine != 0) {
            configuration_.findings.push_back(
                {path, text.dosLine, Severity::Warning, "File contains DOS-style line endings."});
        }
        if (text.longLine != 0) {
            configuration_.findings.push_back(
                {path, text.longLine, Severity::Warning,
                 "line longer than " + std::to_string(kHalcmdLineLimit - 1) +
                     " characters: halcmd reads it as several lines"});
        }
        for (const CutLine& cut : text.cutLines) {
            configuration_.findings.push_back(
                {path, cut.line, Severity::Error,
                 "a NUL byte in the line: halcmd reads the line only up to it and ignores "
                 "the rest, '" +
                     cut.dropped + "'"});
        }
        if (text.droppedContinuation != 0) {
            configuration_.findings.push_back(
                {path, text.droppedContinuation, Severity::Warning,
                 "the file ends in a line continued with a backslash: halcmd ignores that line"});
        }
        for (const HalCommand& command : text.commands) {
            const std::vector<std::string>& tokens = command.prepared.tokens;
            // A "source" with more or fewer words, or one with a problem in it, is not followed;
            // it stays in the list as an ordinary command.
            if (tokens.size() == 2 && tokens[0] == "source" && command.prepared.problem.empty()) {
                // The file first opened has depth 0, so a file at depth 15 may still source one at
                // depth 16, but a "source" in that one throws.
                if (depth >= kMaxSourceDepth) {
                    throw ReadError(Place(path, command.line) + ": source files nested too deeply");
                }
                // The depth limit alone does not bound the work: if each file sources the next
                // twice, level 16 alone has 65536 files. The count runs over the whole
                // configuration and includes files that turn out to be missing.
                if (++sourced_ > kMaxSourcedFiles) {
                    throw ReadError(Place(path, command.line) +
                                    ": the configuration sources more than " +
                                    std::to_string(kMaxSourcedFiles) +
                                    " files in all: is a file sourced over and over?");
                }
                // The name is joined to the base folder, not to the folder of the sourcing file:
                // with base "cfg", "b.hal" sourced from "cfg/sub/a.hal" is "cfg/b.hal".
                const std::string sourced = JoinPath(baseDir_, ExpandTilde(tokens[1], settings_));
                if (!IsReadableFile(sourced)) {
                    std::error_code error;
                    const bool folder = fs::is_directory(sourced, error);
                    Missing(path, command.line,
                            "Could not open hal file '" + tokens[1] +
                                "': " + (folder ? "Is a directory" : "No such file or directory"));
                    continue;
                }
                // The recursion appends to configuration_.commands while this loop walks the local
                // text, so the loop's references stay valid.
                AddHalFile(sourced, ReadMode::Sourced, depth + 1);
                continue;
            }
            configuration_.commands.push_back(command);
            // The commands of a file share its bytes, which the begin and end positions in each
            // command refer to; they live as long as any of the commands does.
            configuration_.commands.back().fileText = bytes;
        }
    }

    LoadSettings settings_;
    Configuration configuration_;
    std::string baseDir_;   // halcmd's current folder: where "source" looks
    bool twoPass_ = false;  // [HAL]TWOPASS: LinuxCNC's twopass.tcl reads the HALFILEs
    // Values looked up once and kept: the environment's, and INI values cut
    // at a NUL.
    std::shared_ptr<std::map<std::string, std::optional<std::string>>> environment_ =
        std::make_shared<std::map<std::string, std::optional<std::string>>>();
    // The keys are addresses of values inside the IniFile, so they hold only while that object
    // exists; the look-ups keep it alive together with this map.
    std::shared_ptr<std::map<const std::string*, std::optional<std::string>>> iniCut_ =
        std::make_shared<std::map<const std::string*, std::optional<std::string>>>();
    // Bytes of HAL text read so far, held against kMaxHalText.
    std::size_t halTextRead_ = 0;
    // The "source" commands followed so far, held against kMaxSourcedFiles.
    int sourced_ = 0;
};

}  // namespace

// Each INI gives a configuration of its own, while all the other files together give one, placed
// last. "a.hal", "m.ini", "b.hal" yields m.ini's configuration and then one of a.hal and b.hal.
// iniForHal applies only to the latter.
std::vector<Configuration> LoadConfigurations(const std::vector<std::string>& files,
                                              const std::optional<std::string>& iniForHal,
                                              const LoadSettings& settings) {
    std::vector<Configuration> configurations;
    std::vector<std::string> halFiles;
    for (const std::string& file : files) {
        if (IsIni(file)) {
            // A new Loader for each INI keeps its counts and cached values apart from those of the
            // others.
            configurations.push_back(Loader(settings).LoadIni(file));
        } else {
            halFiles.push_back(file);
        }
    }
    // LoadHalFiles needs at least one path. With no files at all the result is an empty vector.
    if (!halFiles.empty()) {
        configurations.push_back(Loader(settings).LoadHalFiles(halFiles, iniForHal));
    }
    return configurations;
}

}  // namespace pimask::hal
