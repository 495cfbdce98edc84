/*
 * Holds the table of commands and derives from it the lookup by name, the list of names and the
 * general help. Each row ties a command's name to its texts and to the function that runs it, so a
 * caller can look a name up and then call through the row. The general help is put together anew
 * on each call: the usage lines, then the summaries, both in row order, then a fixed closing text.
 * The table is constant and is the only thing the functions share, so they can be called in any
 * order.
 */
#include <array>

#include "cli/commands.h"

namespace pimask::cli {

namespace {

// The array's size is deduced from its rows, which works because each one spells out CliCommand; a
// new row needs no count changed. Members are filled by position, and four of the five are string
// views, so two swapped texts would still compile. Raw strings keep typed spaces and line breaks:
// fit's second usage line starts with 22 spaces, 7 for "Usage: ", 11 for "pimask-cli " and 4 for
// "fit ". A usage or summary has no final line break because HelpText adds one, while the last
// text of a row ends with its own.
constexpr std::array kCommands{
    CliCommand{
        "encode",
        "encode [--out LIST] [--in LIST] [--hex] [--driver DRIVER] [--names N]",
        R"(Writes the LinuxCNC load line for a wiring plan, then the HAL pins the
        driver creates. A LIST is comma-separated: GPIO numbers (17 or GPIO17)
        or header pins (pin11). Lines not named are left unused (excluded).
        --hex writes hal_pi_gpio's masks in hexadecimal; --driver hal_gpio
        writes the line for the libgpiod driver instead.)",
        RunEncode,
        R"(Usage: pimask-cli encode [--out LIST] [--in LIST] [--hex]
                         [--driver hal_pi_gpio|hal_gpio] [--names pi5|pi4]

Writes the LinuxCNC load line for a wiring plan given by its options (it
reads no file and no standard input), a blank line, then one line per HAL
pin the driver creates: its name, its GPIO, its header pin and its role.

--out LIST, --in LIST
                  the outputs and the inputs: comma-separated GPIO numbers
                  (17 or GPIO17) or header pins (pin11). Lines not named
                  are unused (excluded). Either may be left out.
--hex             writes hal_pi_gpio's masks in hexadecimal.
--driver DRIVER   hal_pi_gpio (the default) or hal_gpio, the libgpiod
                  driver that serves a Pi 5.
--names pi5|pi4   hal_gpio's line names: GPIOn (Pi 5) or a Pi 4 kernel's
                  (SDA1, TXD1, ...). Without it, the names of this machine's
                  GPIO chips, or else GPIOn, with a warning for each line
                  a Pi 4 names otherwise.

Warnings (a line with a fixed pull-up, the serial console, ...) go to
stderr.

Exit status: 0 when the line is written, also with warnings; 2 on an
error (a GPIO that is not on the header, a line given twice, a wrong
command line): one message on stderr, nothing on stdout. See pimask-cli(1).
)",
    },
    CliCommand{
        "decode",
        "decode [--names N] [--arch arm64|armhf] 'LINE'",
        R"(Reads a 'loadrt hal_pi_gpio ...' or 'loadrt hal_gpio ...' line as the
        driver does and shows, for each of GPIO 2 to 27, its header pin, its
        role and the HAL pins created for it. A mask wider than 32 bits
        reads as all ones on armhf (32-bit) and as its low 32 bits on arm64:
        decode reads as this machine does, --arch as the one named.)",
        RunDecode,
        R"(Usage: pimask-cli decode [--names pi5|pi4] [--arch arm64|armhf] [--] 'LINE'

Reads one 'loadrt hal_pi_gpio ...' or 'loadrt hal_gpio ...' line, given on
the command line (quote it; words the shell split are joined again), as
halcmd and the driver read it, and prints for each of GPIO 2 to 27 its
header pin, its role (output, input or unused) and the HAL pins created.
Parameters come in any order, a '#' outside quotes starts a comment, and
double quotes around a value are dropped as LinuxCNC drops them. Words are
split at blanks, tabs and every other C white-space character, as halcmd
splits them. Nothing is substituted: a $NAME or [SECTION]KEY stays as
written (the shell replaces an unquoted $NAME itself) and the driver reads
it so; check and fit read a configuration's lines with their substitutions.

--names pi5|pi4   hal_gpio's line names: GPIOn (Pi 5) or a Pi 4 kernel's
                  (SDA1, TXD1, ...); a name the machine named does not have
                  is an error. Without it, this machine's GPIO chips' names,
                  or else both, with a warning for a name a Pi 4 lacks.
--arch arm64|armhf
                  reads a mask wider than 32 bits as that machine does:
                  its low 32 bits on arm64, all ones on armhf. Without it,
                  as this machine does.
--                ends the options: every word after it is the line.

Warnings go to stderr.

Exit status: 0 when the line is read, also with warnings; 2 when the driver
or halcmd would refuse the line, or the command line is wrong: one message
on stderr, nothing on stdout. See pimask-cli(1).
)",
    },
    CliCommand{
        "check",
        "check [--ini FILE] [--names N] [--] FILE...",
        R"(Reads a machine configuration as LinuxCNC does (an INI file: its
        [HAL]HALFILE, HALCMD and POSTGUI_HALFILE entries; or HAL files, read
        in order) and checks every use of the drivers' pins and functions
        against what the load lines create. One finding per line on stdout:
        PATH:LINE: error: ... or warning: ... or note: ...
        --ini FILE gives HAL files their [SECTION]KEY values.)",
        RunCheck,
        R"(Usage: pimask-cli check [--ini FILE] [--names pi5|pi4] [--] FILE...

Reads a machine configuration as LinuxCNC does and checks every use of the
hal_pi_gpio and hal_gpio drivers' pins, parameters and functions against
what its load lines make the drivers create, and every line that halcmd
would refuse.

FILE...           an INI file: its [HAL]HALFILE entries in order, found as
                  LinuxCNC's start script finds them, then its HALCMD and
                  POSTGUI_HALFILE entries; or HAL files, read in order as
                  halcmd -f reads them. "source" is followed.
--ini FILE        gives the HAL files their [SECTION]KEY values.
--names pi5|pi4   hal_gpio's line names: GPIOn (Pi 5) or a Pi 4 kernel's
                  (SDA1, TXD1, ...). Without it, the names of this machine's
                  GPIO chips, or else a warning for each line a Pi 4 names
                  otherwise.
--                ends the options: every word after it is a FILE.

One finding per line on stdout, in the order LinuxCNC meets them:
PATH:LINE: error: ..., PATH:LINE: warning: ... or PATH: note: ...

Exit status: 0 when no finding is an error, 1 when one is, 2 when a file
cannot be read or the command line is wrong (a message on stderr, nothing
on stdout). See pimask-cli(1).
)",
    },
    CliCommand{
        "fit",
        R"(fit [--ini FILE] [--names N] [--hex] [--driver DRIVER] [--in-place]
                      [--] FILE...)",
        R"(Writes the load line that creates exactly the pins the configuration
        uses, and its pins, as encode does, for the driver the configuration
        loads or uses. --in-place also rewrites that line in the file that
        holds it, once the output is written. A use of the driver's names
        that no load line creates is reported as check does, and then no
        line is written.)",
        RunFit,
        R"(Usage: pimask-cli fit [--ini FILE] [--names pi5|pi4] [--driver DRIVER] [--hex]
                      [--in-place] [--] FILE...

Writes the load line that creates exactly the pins the configuration uses,
for the driver it loads or uses, and then those pins, as encode does.
hal_gpio's invert=, reset= and other modifiers are kept for the lines still
in use.

FILE..., --ini FILE, --names pi5|pi4, --
                  as for check (pimask-cli check --help).
--driver DRIVER   hal_pi_gpio or hal_gpio: the one the configuration uses
                  (needed only when it uses both).
--hex             writes hal_pi_gpio's masks in hexadecimal.
--in-place        also rewrites the driver's one load line in the file that
                  holds it, once the output is written, every other byte as
                  it was. A value the line takes from an INI entry, as in
                  inputs=[GPIO]INPUTS, is written into that entry instead.

Warnings go to stderr.

Exit status: 0 when the line is written; 1 when a use of the driver's names
that no load line creates is found, or no driver to fit (the findings on
stderr as check prints them; no line written, nothing changed); 2 on an
error: a line used both ways, a file that cannot be read or rewritten, a
wrong command line. See pimask-cli(1).
)",
    },
    CliCommand{
        "port",
        R"(port [--driver DRIVER] [--names N] [--map LIST] [--out DIR] [--dry-run]
                       [--] CONFIG)",
        R"(Moves a parallel-port configuration (hal_parport) onto the Pi's
        header: proposes a GPIO line for each DB25 pin in use (or takes
        --map), prints the wiring table and writes a new folder beside the
        old one with every file copied and the HAL files rewritten for the
        driver, every other byte kept. Then checks the new configuration.)",
        RunPort,
        R"(Usage: pimask-cli port [--driver hal_pi_gpio|hal_gpio] [--names pi5|pi4]
                       [--map LIST] [--out DIR] [--dry-run] [--] CONFIG

Reads CONFIG (an INI file or a HAL file) as check does, finds its
hal_parport load line and every use of parport.N.* pins, parameters and
functions, maps each DB25 pin in use to a GPIO line and writes the port:
a copy of CONFIG's folder with the HAL files rewritten. The load line
becomes the driver's, probe_parport goes, every pin is renamed; an
inverted output (-out-invert 1) or an -in-not input goes through
LinuxCNC's not component for hal_pi_gpio, and into invert= or the
-in-not pin for hal_gpio; doublestep's reset (-out-reset 1) becomes
hal_gpio's reset= (hal_pi_gpio has none: refused). The driver's read and
write take the place of parport's.

--driver DRIVER   hal_pi_gpio (the default) or hal_gpio.
--names pi5|pi4   hal_gpio's line names, as for encode.
--map LIST        DB25=LINE,...: a DB25 pin (PORT.PIN for a second port)
                  and a GPIO line (GPIO17 or 17) or header pin (pin11).
                  The pins not named get lines proposed: lines with no
                  other use first, the serial console, SPI0 and I2C last.
--out DIR         the new folder; without it, CONFIG's folder name with
                  -pi, beside it. Never inside CONFIG's folder, never over
                  a folder that is not empty.
--dry-run         prints the wiring table and the changes, writes nothing.
--                ends the options.

The folder is made under a hidden name beside DIR and renamed to it when
complete; Ctrl-C or SIGTERM meanwhile leaves nothing.

Exit status: 0 when the port is written (or, with --dry-run, worked out)
and checks clean; 1 when the written port's check finds an error; 2 when
the configuration cannot be ported (the reason on stderr, nothing
written), or the command line is wrong. See pimask-cli(1).
)",
    },
    CliCommand{
        "sheet",
        R"(sheet [--driver DRIVER] [--names N] [--format svg|txt] [-o FILE]
                        [--date YYYY-MM-DD] [--ini FILE] PLAN|LINE|FILE...)",
        R"(Draws the wiring sheet of the 40-pin header, to print and keep with
        the machine: what the board puts on each pin, the role the driver
        gives its line and the signals the configuration's nets connect to
        it. PLAN is --out LIST --in LIST as for encode, LINE a load line,
        FILE a configuration as check reads it. SVG, or --format txt.)",
        RunSheet,
        R"(Usage: pimask-cli sheet [--driver hal_pi_gpio|hal_gpio] [--names pi5|pi4]
                        [--format svg|txt] [-o FILE] [--date YYYY-MM-DD]
                        [--out LIST] [--in LIST] | 'LINE' | [--ini FILE] FILE...

Draws the 40 pins of the Raspberry Pi's header as the board is seen from
above (pin 1 at the top left, the board's edge on the right): for each pin
what the board puts there (3V3, 5V, GND, the ID EEPROM, GPIO n and its I2C,
UART or SPI role), the role the driver gives its line (output, input,
unused; hal_gpio's invert=, reset= and other modifiers), and the HAL
signals the configuration's nets, linkps, linksp and linkpp connect to the
driver's pins, exactly as halcmd links them.

--out LIST, --in LIST
                  a plan, as for encode (pimask-cli encode --help).
'LINE'            a 'loadrt hal_pi_gpio ...' or 'loadrt hal_gpio ...' line,
                  read as decode reads it.
FILE..., --ini FILE
                  a configuration, read as check reads it; it must check
                  clean, or no sheet is drawn.
--driver DRIVER   the driver of a plan (hal_pi_gpio by default), or the one
                  to draw of a configuration that loads both.
--names pi5|pi4   hal_gpio's line names, as for encode and check.
--format svg|txt  an SVG drawing (the default), or a table for a terminal.
-o FILE           writes the sheet to FILE instead of stdout: whole, or not
                  at all.
--date YYYY-MM-DD the date on the sheet. Without it: the day the newest file
                  of the configuration was changed, or today.
--                ends the options: every word after it is a FILE or the line.

Warnings go to stderr.

Exit status: 0 when the sheet is written, also with warnings; 1 when check
finds errors in the configuration or it loads no driver to draw (the
findings on stderr, nothing written); 2 when the driver would refuse the
line, a file cannot be read or written, or the command line is wrong (one
message on stderr, nothing written). See pimask-cli(1).
)",
    },
};

// The help's paragraphs start under the summaries' indentation.
constexpr std::size_t kSummaryIndent = 8;

// Printed straight after the last summary, with no blank line between, so it opens at the left
// margin like a command name and indents its further lines by eight. "DRIVER" and two spaces fill
// the same eight columns. Nothing here is derived from the table: a changed default or exit status
// has to be edited here as well as in the rows. The text ends with its own line break, which is
// also the end of the whole help.
constexpr std::string_view kHelpOptions =
    R"(--names pi5|pi4  hal_gpio's line names: GPIOn (Pi 5) or a Pi 4 kernel's
        (SDA1, TXD1, ...). Without it, the names of this machine's GPIO chips,
        or GPIOn with a warning for each line a Pi 4 names otherwise.
DRIVER  hal_pi_gpio (encode's default) or hal_gpio; fit's must be the one
        the configuration uses.

Warnings of encode, decode and fit go to stderr. Exit status: 0 on success,
2 on an error; check exits 1 when it finds errors, fit when it finds uses no
load line creates or no driver to fit (findings on stderr, no line written).
See pimask-cli(1).
)";

}  // namespace

// The span is a view of the constant table and owns nothing. The table has static storage, so the
// view stays valid for the whole run, and its size follows the number of rows without being stated
// again.
std::span<const CliCommand> Commands() {
    return kCommands;
}

// Compares whole names, case included, so "Check" or "chec" finds nothing, and neither does an
// empty name, since no row has one. The scan stops at the first match, so a second row with the
// same name could never be reached. The pointer leads into the static table: it stays valid for
// the whole run and must not be deleted.
const CliCommand* CommandByName(std::string_view name) {
    for (const CliCommand& command : kCommands) {
        // The loop variable has to be a reference, because its address is returned; with a copy,
        // the pointer would dangle as soon as the function returned.
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Builds the list from the table so that a sentence quoting it keeps up with added rows. The six
// rows give "encode, decode, check, fit, port or sheet".
std::string CommandNames() {
    std::string names;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (i > 0) {
            // The separator goes before a name, so the first gets none. At i = 1 the test compares
            // 2 with 6 and adds a comma; at i = 5 it compares 6 with 6 and adds " or ". A table of
            // two rows would have " or " alone, and a table of one no separator.
            names.append(i + 1 == kCommands.size() ? " or " : ", ");
        }
        names.append(kCommands[i].name);
    }
    return names;
}

// Walks the table twice, because all the usage lines have to stand together above the first
// summary. Both passes keep the row order, so moving a row moves its usage line and its summary
// alike. The row's own longer help is not used here.
std::string HelpText() {
    std::string text;
    for (const CliCommand& command : kCommands) {
        // An empty text marks the first row, since every pass leaves something in it. Both
        // prefixes are seven characters wide, which puts each "pimask-cli" in the same column; the
        // further lines of a usage text count on that width, so a change to either prefix means
        // indenting those again.
        text.append(text.empty() ? "Usage: " : "       ").append("pimask-cli ");
        text.append(command.usage).append("\n");
    }
    // These options belong to no row, so their usage line is added by hand, with the same seven
    // spaces in front. The second line break leaves the blank line that parts the usage lines from
    // the summaries.
    text.append("       pimask-cli [COMMAND] --help | --version\n\n");
    for (const CliCommand& command : kCommands) {
        // Pads the name to eight columns, where the summary's further lines also start: "encode"
        // gets 8 - 6 = 2 spaces and "fit" gets 8 - 3 = 5. The subtraction is unsigned, so a name
        // must not be longer than eight characters: at nine it would wrap round to a huge count
        // and append would throw std::length_error. A name of exactly eight would touch its
        // summary. A longer name therefore needs a larger kSummaryIndent and summaries indented to
        // match.
        text.append(command.name)
            .append(kSummaryIndent - command.name.size(), ' ')
            .append(command.summary)
            .append("\n");
    }
    // append returns a reference to text, so the returned string is a copy of it and not a view of
    // the local.
    return text.append(kHelpOptions);
}

std::string VersionText() {
    // The three pieces are joined into one literal at compile time, so PIMASK_VERSION has to be a
    // macro that expands to a quoted string; a bare number there would not compile. The line break
    // is part of the text, so a caller need not add one.
    return "pimask-cli " PIMASK_VERSION "\n";
}

}  // namespace pimask::cli
