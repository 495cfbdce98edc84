/*
 * Turns the text of one load line into decoded driver parameters. Text that halcmd would read as
 * more than one command is refused first, then the remaining piece is split into tokens, and those
 * go to the driver's own parameter reading. What halcmd or the driver refuses leaves as a
 * DriverError, while lesser oddities are added to `warnings`.
 */
#include "halcheck/decode_line.h"

#include <string>

#include "drivers/driver_error.h"
#include "drivers/load_line.h"
#include "hal/hal_file.h"
#include "hal/hal_line.h"

namespace pimask::halcheck {

drivers::DecodedLine DecodeLine(std::string_view line, drivers::Warnings& warnings,
                                const drivers::LineNameTable* machineNames,
                                const drivers::TargetMachine& machine) {
    // One line end at the very end is the line's own.
    const std::string_view text = line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
    if (text.find('\n') != std::string_view::npos) {
        throw drivers::DriverError(
            "the text holds a line end, after which halcmd reads the rest as another line: "
            "give one load line");
    }
    // halcmd reads a line in pieces of kHalcmdLineLimit characters, its line
    // end included, and each piece as a line of its own.
    std::string_view first = text;
    // The 1 stands for the line end halcmd counts, so kHalcmdLineLimit - 1 characters still fit.
    // With exactly kHalcmdLineLimit characters `rest` is empty, and the line gets the warning
    // rather than the error.
    if (text.size() + 1 > hal::kHalcmdLineLimit) {
        first = text.substr(0, hal::kHalcmdLineLimit);
        const std::string_view rest = text.substr(first.size());
        if (!hal::SplitWords(hal::WithoutComment(rest).code).empty()) {
            throw drivers::DriverError(
                "the line is longer than the " + std::to_string(hal::kHalcmdLineLimit) +
                " characters halcmd reads at once: it reads the rest, from '" +
                std::string(rest.substr(0, 20)) + "', as another line");
        }
        warnings.push_back("the line is longer than the " +
                           std::to_string(hal::kHalcmdLineLimit - 1) +
                           " characters halcmd reads as one line: it reads it as several");
    }
    const hal::PreparedLine prepared = hal::ReadLineAsWritten(first);
    if (!prepared.problem.empty()) {
        throw drivers::DriverError(prepared.problem + " (halcmd refuses the line)");
    }
    // The tokens come from the first piece alone, but `line` is handed on whole, with its line
    // end.
    return drivers::DecodeParameters(drivers::LoadLineFromCommand(prepared.tokens, line), warnings,
                                     machineNames, machine);
}

}  // namespace pimask::halcheck
