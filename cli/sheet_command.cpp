// sheet: the wiring sheet of the header for a plan, a load line or a whole
// configuration, as SVG or as a table.
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/sheet_table.h"
#include "core/text.h"
#include "hal/machine_settings.h"
#include "sheet/sheet_svg.h"
#include "sheet/wiring_sheet.h"

namespace pimask::cli {

namespace {

using drivers::Driver;

// Svg holds unless --format says txt.
enum class SheetFormat { Svg, Text };

// What the command line asked for. Once ParseSheetArguments returns, exactly one source is set: a
// plan (outputs, inputs or both), a line, or at least one file. ini can accompany files only.
struct SheetArguments {
    std::optional<std::string> outputs;  // --out LIST
    std::optional<std::string> inputs;   // --in LIST
    std::optional<Driver> driver;
    // When unset, the drawing calls get a null pointer instead of a table.
    std::optional<drivers::LineNameTable> machineNames;
    // As given, for encode to read a plan with.
    std::optional<std::string> driverName;
    std::optional<std::string> namesName;
    std::optional<std::string> ini;
    std::optional<std::string> outputFile;  // -o FILE
    // When unset, the sheet keeps the date it was made with.
    std::optional<std::string> date;
    SheetFormat format = SheetFormat::Svg;
    // A load line (its words joined again), or FILEs.
    std::optional<std::string> line;
    std::vector<std::string> files;
};

// Checks the shape only: ten characters, dashes at 4 and 7, digits elsewhere. 2024-1-5 fails on
// its length, and that test comes first because the indexing after it relies on it.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char above 127 can be, hence the
        // cast.
        if (i != 4 && i != 7 && std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

// A first word "loadrt" makes the words a load line; anything else names FILEs.
bool IsLoadLine(const std::string& word) {
    // The whole line may come as one quoted argument, so the word can hold more than "loadrt". A
    // blank or tab must follow it: "loadrt.hal" is still a FILE.
    const std::string_view text = TrimBlanks(word);
    return text == "loadrt" || text.starts_with("loadrt ") || text.starts_with("loadrt\t");
}

// The option values that need reading: the driver, the names, the format,
// the date and -o's file.
void ReadSheetValues(SheetArguments& parsed, const std::optional<std::string>& driver,
                     const std::optional<std::string>& names,
                     const std::optional<std::string>& format) {
    if (driver) {
        parsed.driver = ParseDriver(*driver);
    }
    parsed.machineNames = ParseMachineNames(names);
    parsed.driverName = driver;
    parsed.namesName = names;
    if (format && *format == "txt") {
        parsed.format = SheetFormat::Text;
    } else if (format && *format != "svg") {
        throw CliError("unknown --format '" + *format + "' (use svg or txt)");
    }
    if (parsed.date && !IsDate(*parsed.date)) {
        throw CliError("--date takes a date as YYYY-MM-DD, not '" + *parsed.date + "'");
    }
    // An empty name is refused here, before anything is drawn.
    if (parsed.outputFile && parsed.outputFile->empty()) {
        throw CliError("-o needs a file name");
    }
}

// Sorts the arguments into options and words, has the option values read, and only then decides
// what the words mean, so options and words may come in any order.
SheetArguments ParseSheetArguments(CommandArguments args) {
    SheetArguments parsed;
    std::optional<std::string> driver;
    std::optional<std::string> names;
    std::optional<std::string> format;
    std::vector<std::string> words;
    // Each option points at the place its value goes. driver, names and format land in locals
    // because ReadSheetValues still has to turn them into typed values.
    const std::array<ValueOption, 8> values{{{"--out", &parsed.outputs},
                                             {"--in", &parsed.inputs},
                                             {"--driver", &driver},
                                             {"--names", &names},
                                             {"--ini", &parsed.ini},
                                             {"-o", &parsed.outputFile},
                                             {"--date", &parsed.date},
                                             {"--format", &format}}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Everything after "--" is a word, so a file whose name starts with a dash can be given.
        if (args[i] == "--") {
            words.insert(words.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        }
        // A lone "-" and an empty argument count as words, not options.
        if (!args[i].starts_with("-") || args[i] == "-") {
            words.push_back(args[i]);
            continue;
        }
        const OptionWord option = SplitOption(args[i]);
        std::optional<std::string>* target = TargetOf(values, option.name);
        if (target == nullptr) {
            throw CliError("unknown option '" + args[i] + "'");
        }
        // TakeValue gives back an index, and the loop's ++i goes on with the argument after it.
        i = TakeValue(option, args, i, *target);
    }
    ReadSheetValues(parsed, driver, names, format);
    // Being given is what counts, not the text: --out with an empty list still asks for a plan.
    const bool plan = parsed.outputs || parsed.inputs;
    if (plan) {
        if (!words.empty() || parsed.ini) {
            throw CliError("a plan (--out, --in) is drawn alone: no FILE, line or --ini with it");
        }
        return parsed;
    }
    if (words.empty()) {
        throw CliError(
            "sheet needs a plan (--out LIST, --in LIST), a load line or a configuration's FILE");
    }
    // The first word alone decides for all of them.
    if (IsLoadLine(words.front())) {
        if (parsed.ini) {
            throw CliError("--ini is for HAL files, not for a load line");
        }
        // The shell has split an unquoted line at its blanks; joining restores it. A line quoted
        // as one word comes through unchanged.
        parsed.line = Join(words, " ");
    } else {
        parsed.files = std::move(words);
    }
    return parsed;
}

// The driver a plan is drawn for, or that a line must load.
void CheckLineDriver(const SheetArguments& arguments, Driver lineDriver) {
    if (arguments.driver && *arguments.driver != lineDriver) {
        throw CliError("--driver " + std::string(DriverName(*arguments.driver)) +
                       ", but the line loads " + std::string(DriverName(lineDriver)));
    }
}

// Finishes all three kinds of sheet. It takes the sheet by value so that --date can replace its
// date, and err carries the warnings gathered on the way.
Outcome Present(sheet::WiringSheet sheet, const SheetArguments& arguments, std::string err) {
    if (arguments.date) {
        sheet.date = *arguments.date;
    }
    std::string drawn =
        arguments.format == SheetFormat::Svg ? sheet::SheetSvg(sheet) : SheetTable(sheet);
    Outcome outcome{"", std::move(err), kExitOk};
    // The file is not written here: the drawing travels in the outcome, and standard output stays
    // empty.
    if (arguments.outputFile) {
        outcome.output = OutputFile{*arguments.outputFile, std::move(drawn)};
    } else {
        outcome.out = std::move(drawn);
    }
    return outcome;
}

// Gets a sheet from whichever source is set and hands it to Present. A plan first becomes a load
// line through RunEncode, so a plan and a typed line are drawn by the same function.
Outcome Sheet(const SheetArguments& arguments) {
    const drivers::LineNameTable* names =
        arguments.machineNames ? &*arguments.machineNames : nullptr;
    drivers::Warnings warnings;
    // A list that was not given goes to encode as an empty one.
    if (arguments.outputs || arguments.inputs) {
        // The plan's line is encode's, by encode's rules and with its warnings.
        std::vector<std::string> encode{"--out", arguments.outputs.value_or(""), "--in",
                                        arguments.inputs.value_or("")};
        if (arguments.driverName) {
            encode.insert(encode.end(), {"--driver", *arguments.driverName});
        }
        if (arguments.namesName) {
            encode.insert(encode.end(), {"--names", *arguments.namesName});
        }
        Outcome encoded = RunEncode(encode);
        // Encode's refusal becomes this command's own result, with its messages and status.
        if (encoded.status != kExitOk) {
            return encoded;
        }
        drivers::Warnings ignored;  // encode's are in its stderr
        // Only the first line of encode's output is the load line. Without a newline, find gives
        // npos and substr takes the whole text.
        sheet::WiringSheet drawn =
            sheet::SheetOfLoadLine(encoded.out.substr(0, encoded.out.find('\n')), names, ignored);
        drawn.name = "plan";
        return Present(std::move(drawn), arguments, std::move(encoded.err));
    }
    if (arguments.line) {
        sheet::WiringSheet drawn = sheet::SheetOfLoadLine(*arguments.line, names, warnings);
        // The driver is known only once the line has been read, so the check follows the drawing.
        CheckLineDriver(arguments, drawn.driver);
        return Present(std::move(drawn), arguments, FormatWarnings(warnings));
    }
    const std::vector<hal::Configuration> configurations =
        hal::LoadConfigurations(arguments.files, arguments.ini, hal::MachineSettings());
    // Several INI files could give several configurations, and none at all is refused too; front()
    // below needs this.
    if (configurations.size() != 1) {
        throw CliError("sheet draws one configuration: one INI file, or HAL files");
    }
    sheet::ConfigurationSheet drawn =
        sheet::SheetOfConfiguration(configurations.front(), arguments.driver, names);
    // No sheet means the configuration was refused. The outcome then names no output file, so -o
    // writes nothing.
    if (!drawn.sheet) {
        return {"",
                FormatFindings(drawn.refusal.findings) + "pimask-cli: error: no sheet written\n",
                kExitFindings};
    }
    return Present(std::move(*drawn.sheet), arguments, FormatFindings(drawn.warnings));
}

}  // namespace

// Parsing and drawing go to RunPhases as two separate steps, the first holding its own copy of the
// arguments.
Outcome RunSheet(CommandArguments args) {
    return RunPhases([args] { return ParseSheetArguments(args); }, Sheet);
}

}  // namespace pimask::cli
