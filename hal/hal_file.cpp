#include "hal/hal_file.h"

#include <cctype>

namespace pimask::hal {

namespace {

bool IsQuit(const std::vector<std::string>& tokens) {
    if (tokens.empty()) {
        return false;
    }
    std::string word = tokens.front();
    for (char& c : word) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word == "quit" || word == "exit";
}

}  // namespace

HalText ReadHalText(std::string_view text, const std::string& path, const Lookups& lookups,
                    ReadMode mode) {
    HalText result;
    std::string joined;
    std::size_t begin = 0;
    int firstLine = 0;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = text.substr(start, stop - start);
        ++number;
        if (line.size() + 1 > kHalcmdLineLimit && result.longLine == 0) {
            result.longLine = number;
        }
        if (joined.empty() && firstLine == 0) {
            begin = start;
            firstLine = number;
        }
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        if (mode == ReadMode::TopLevel && !line.empty() && line.back() == '\\') {
            joined += line.substr(0, line.size() - 1);
            result.droppedContinuation = number;
            continue;
        }
        result.droppedContinuation = 0;
        joined += line;
        HalCommand command{PrepareLine(joined, lookups), path, number, firstLine, begin, stop};
        joined.clear();
        firstLine = 0;
        if (command.prepared.dosLineEnding && result.dosLine == 0) {
            result.dosLine = number;
        }
        if (mode == ReadMode::TopLevel && IsQuit(command.prepared.tokens) &&
            command.prepared.problem.empty()) {
            result.quitLine = number;
            break;
        }
        if (!command.prepared.tokens.empty() || !command.prepared.problem.empty()) {
            result.commands.push_back(std::move(command));
        }
    }
    return result;
}

}  // namespace pimask::hal
