/*
 * Cuts a text into views of at most pieceSize_ bytes without copying it.
 */
#include "keeper/incr_pieces.h"

#include <algorithm>

namespace pimask::keeper {

IncrPieces::IncrPieces(std::string_view data, std::size_t pieceSize)
    : rest_(data), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

std::optional<std::string_view> IncrPieces::Next() {
    if (closed_) {
        return std::nullopt;
    }
    // For "abcde" in pieces of 2 this gives "ab", "cd", "e", then an empty piece.
    const std::string_view piece = rest_.substr(0, pieceSize_);
    rest_.remove_prefix(piece.size());
    closed_ = piece.empty();
    return piece;
}

}  // namespace pimask::keeper
