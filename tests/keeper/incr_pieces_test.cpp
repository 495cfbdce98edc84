#include "keeper/incr_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimask::keeper {
namespace {

// Every piece handed out, the closing empty one included.
std::vector<std::string> AllPieces(const std::string& data, std::size_t pieceSize) {
    IncrPieces pieces(data, pieceSize);
    std::vector<std::string> all;
    while (all.size() <= data.size() + 1) {  // more would be a transfer that never ends
        const std::optional<std::string_view> piece = pieces.Next();
        if (!piece) {
            break;
        }
        all.emplace_back(*piece);
    }
    return all;
}

TEST(IncrPiecesTest, CutsTheTextInOrderAndEndsWithOneEmptyPiece) {
    struct Case {
        std::string data;
        std::size_t pieceSize;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases{
        {"abcdefg", 3, {"abc", "def", "g", ""}},
        {"abcdef", 3, {"abc", "def", ""}},  // an exact multiple: no short piece
        {"ab", 3, {"ab", ""}},
        {"", 3, {""}},
        {"abc", 0, {"a", "b", "c", ""}},  // a size of 0 counts as 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AllPieces(c.data, c.pieceSize), c.pieces) << c.data << " / " << c.pieceSize;
    }
}

TEST(IncrPiecesTest, AMegabyteComesBackWhole) {
    std::string data(1 << 20, '0');
    for (std::size_t at = 0; at < data.size(); ++at) {
        data[at] = static_cast<char>('0' + at % 10);
    }
    const std::vector<std::string> pieces = AllPieces(data, 256 * 1024 - 32);
    ASSERT_EQ(pieces.size(), 6U);  // four full pieces, the rest, the empty end
    std::string joined;
    for (const std::string& piece : pieces) {
        joined += piece;
    }
    EXPECT_EQ(joined, data);
}

}  // namespace
}  // namespace pimask::keeper
