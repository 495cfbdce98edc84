#include "hal/hal_file.h"

#include <algorithm>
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

// What one fgets of halcmd's reads: a line, or a piece of a longer one,
// without its line end and up to a NUL byte.
struct Piece {
    std::string_view text;
    int line = 0;
    int index = 0;  // 0 for a line's first piece
    std::size_t begin = 0;
    std::size_t end = 0;  // in the file, the line end left out
};

// halcmd reads a file with fgets into a buffer of kHalcmdLineLimit + 1
// characters: a longer line comes in pieces, each of which halcmd takes for
// a line of its own, and a NUL byte ends the piece it is in. Notes the first
// long line and each NUL in `result`.
std::vector<Piece> ReadPieces(std::string_view text, HalText& result) {
    std::vector<Piece> pieces;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t lineEnd = newline == std::string_view::npos ? text.size() : newline + 1;
        ++number;
        if (lineEnd - start > kHalcmdLineLimit && result.longLine == 0) {
            result.longLine = number;
        }
        for (int index = 0; start < lineEnd; ++index) {
            const std::size_t pieceEnd = std::min(lineEnd, start + kHalcmdLineLimit);
            const bool last = pieceEnd == lineEnd;
            Piece piece{text.substr(start, pieceEnd - start), number, index, start,
                        last && newline != std::string_view::npos ? newline : pieceEnd};
            start = pieceEnd;
            if (piece.text.ends_with('\n')) {
                piece.text.remove_suffix(1);
            }
            if (const std::size_t nul = piece.text.find('\0'); nul != std::string_view::npos) {
                result.cutLines.push_back({number, std::string(piece.text.substr(nul))});
                piece.text = piece.text.substr(0, nul);
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// Adds a prepared command; false when it is a "quit" that ends the file.
bool AddCommand(HalText& result, HalCommand command, ReadMode mode) {
    if (command.prepared.dosLineEnding && result.dosLine == 0) {
        result.dosLine = command.line;
    }
    if (mode == ReadMode::TopLevel && IsQuit(command.prepared.tokens) &&
        command.prepared.problem.empty()) {
        result.quitLine = command.line;
        return false;
    }
    if (!command.prepared.tokens.empty() || !command.prepared.problem.empty()) {
        result.commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace

HalText ReadHalText(std::string_view text, const std::string& path, const Lookups& lookups,
                    ReadMode mode) {
    HalText result;
    std::string joined;
    std::size_t begin = 0;
    int firstLine = 0;
    for (const Piece& piece : ReadPieces(text, result)) {
        if (joined.empty() && firstLine == 0) {
            begin = piece.begin;
            firstLine = piece.line;
        }
        if (mode == ReadMode::TopLevel && piece.text.ends_with('\\')) {
            joined += piece.text.substr(0, piece.text.size() - 1);
            result.droppedContinuation = piece.line;
            continue;
        }
        result.droppedContinuation = 0;
        joined += piece.text;
        HalCommand command{
            PrepareLine(joined, lookups), path, piece.line, firstLine, begin, piece.end};
        command.piece = piece.index;
        joined.clear();
        firstLine = 0;
        if (!AddCommand(result, std::move(command), mode)) {
            break;
        }
    }
    return result;
}

}  // namespace pimask::hal
