// A HAL file read into its commands the way halcmd reads it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hal/finding.h"
#include "hal/hal_line.h"

namespace pimask::hal {

struct HalCommand {
    PreparedLine prepared;  // tokens, and what halcmd would say about the line
    std::string path;
    // halcmd counts a joined line at its last physical line, and so do we,
    // so that findings name the line halcmd names.
    int line = 0;
    int firstLine = 0;
    // The command's bytes in the file: from the start of its first line to
    // the end of its last, without the final line end.
    std::size_t begin = 0;
    std::size_t end = 0;
    // false for an INI file's [HAL]HALCMD entry
    bool inHalFile = true;
    // Which piece of an overlong line (see kHalcmdLineLimit) ends the
    // command: 0 for the first, or the line's only one.
    int piece = 0;
    // The file's bytes as they were read and checked, which begin and end
    // index; nothing for a HALCMD entry.
    std::shared_ptr<const std::string> fileText = nullptr;
};

// The rest of a line from a NUL byte on, which halcmd never sees.
struct CutLine {
    int line = 0;
    std::string dropped;  // from the NUL on, line end excluded
};

// Where the command is, as findings name it: "PATH:LINE".
inline std::string Place(const HalCommand& command) {
    return Place(command.path, command.line);
}

struct HalText {
    std::vector<HalCommand> commands;
    // The line of a '\' that ends the file: halcmd drops that last command.
    int droppedContinuation = 0;
    // A "quit" or "exit" that ends the reading early, or 0.
    int quitLine = 0;
    // The first line ending in "\r\n" (halcmd warns once), or 0.
    int dosLine = 0;
    // The first line too long for halcmd's line buffer, or 0: halcmd reads
    // such a line as several.
    int longLine = 0;
    // Lines with a NUL byte, in order.
    std::vector<CutLine> cutLines;
};

// halcmd reads a file in pieces of at most this many characters, line end
// included.
inline constexpr std::size_t kHalcmdLineLimit = 1023;

enum class ReadMode {
    // halcmd -f FILE: a '\' as the very last character of a line joins the
    // next line, and "quit" or "exit" ends the file.
    TopLevel,
    // halcmd's "source FILE": every line on its own, no joining.
    Sourced,
};

HalText ReadHalText(std::string_view text, const std::string& path, const Lookups& lookups,
                    ReadMode mode);

}  // namespace pimask::hal
