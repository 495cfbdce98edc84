// One transfer of a text too large for a single property write: ICCCM's
// INCR protocol hands it over in pieces.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pimask::keeper {

// The pieces of one text, in order. The requestor deletes the property
// after reading each piece, which asks for the next; an empty piece after
// the last one ends the transfer.
class IncrPieces {
  public:
    // DATA must outlive the pieces; PIECE_SIZE is at least 1.
    IncrPieces(std::string_view data, std::size_t pieceSize);

    // The next piece to write, or nothing once the closing empty piece has
    // been handed out.
    std::optional<std::string_view> Next();

  private:
    std::string_view rest_;
    std::size_t pieceSize_;
    bool closed_ = false;
};

}  // namespace pimask::keeper
