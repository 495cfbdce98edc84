#include "keeper/incr_transfers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

namespace pimask::keeper {
namespace {

using Clock = IncrTransfers::Clock;
using std::chrono::seconds;

constexpr std::string_view kText = "text of the transfer";
constexpr xcb_atom_t kType = 31;
const Clock::time_point kStart{};

IncrPieces Pieces() {
    return {kText, 4};
}

// Requestors that never read on cannot make the table grow: a hundred
// thousand abandoned requests hold no more than the most there may be, and
// the one idle longest goes first.
TEST(IncrTransfersTest, HoldsNoMoreThanTheMostAndDropsTheIdlestFirst) {
    IncrTransfers transfers;
    constexpr xcb_atom_t kRequests = 100'000;
    for (xcb_atom_t property = 1; property <= kRequests; ++property) {
        transfers.Start({7, property}, Pieces(), kType, kStart + seconds(property));
        ASSERT_LE(transfers.size(), IncrTransfers::kMostTransfers);
    }
    EXPECT_EQ(transfers.size(), IncrTransfers::kMostTransfers);
    // The last ones started are still there, the first long gone.
    EXPECT_NE(transfers.Resume({7, kRequests}, kStart), nullptr);
    EXPECT_EQ(transfers.Resume({7, 1}, kStart), nullptr);

    // One resumed is active again: the next start drops another.
    IncrTransfers few;
    for (xcb_atom_t property = 1; property <= IncrTransfers::kMostTransfers; ++property) {
        few.Start({8, property}, Pieces(), kType, kStart + seconds(property));
    }
    ASSERT_NE(few.Resume({8, 1}, kStart + seconds(1000)), nullptr);
    few.Start({9, 1}, Pieces(), kType, kStart + seconds(1001));
    EXPECT_NE(few.Resume({8, 1}, kStart + seconds(1002)), nullptr);
    EXPECT_EQ(few.Resume({8, 2}, kStart + seconds(1002)), nullptr);
}

TEST(IncrTransfersTest, SaysWhichRequestorsHaveNoTransferLeft) {
    IncrTransfers transfers;
    for (xcb_atom_t property = 1; property <= IncrTransfers::kMostTransfers; ++property) {
        // Requestor 5 holds the first, idlest transfer, requestor 6 the rest.
        transfers.Start({property == 1 ? 5U : 6U, property}, Pieces(), kType,
                        kStart + seconds(property));
    }
    EXPECT_EQ(transfers.Start({6, 100}, Pieces(), kType, kStart + seconds(100)),
              std::vector<xcb_window_t>{5});
    EXPECT_TRUE(transfers.Start({6, 101}, Pieces(), kType, kStart + seconds(101)).empty())
        << "requestor 6 keeps transfers";
    EXPECT_TRUE(transfers.Finish({6, 100}));
    transfers.DropRequestor(6);
    EXPECT_EQ(transfers.size(), 0U);
    EXPECT_FALSE(transfers.NextDeadline());
}

// A transfer that its requestor stopped asking for goes after the timeout;
// one that goes on asking stays.
TEST(IncrTransfersTest, DropsWhatHasBeenIdleForTheTimeout) {
    IncrTransfers transfers;
    transfers.Start({1, 10}, Pieces(), kType, kStart);
    transfers.Start({2, 10}, Pieces(), kType, kStart);
    transfers.Start({2, 11}, Pieces(), kType, kStart);
    EXPECT_EQ(transfers.NextDeadline(), kStart + IncrTransfers::kIdleTimeout);

    const Clock::time_point later = kStart + IncrTransfers::kIdleTimeout - seconds(1);
    ASSERT_NE(transfers.Resume({2, 11}, later), nullptr);
    EXPECT_TRUE(transfers.DropIdle(later).empty());
    EXPECT_EQ(transfers.size(), 3U);

    const std::vector<xcb_window_t> left = transfers.DropIdle(kStart + IncrTransfers::kIdleTimeout);
    EXPECT_EQ(left, std::vector<xcb_window_t>{1}) << "requestor 2 still has 11";
    EXPECT_EQ(transfers.size(), 1U);
    EXPECT_EQ(transfers.NextDeadline(), later + IncrTransfers::kIdleTimeout);

    // A requestor whose window has gone loses all its transfers at once.
    transfers.DropRequestor(2);
    EXPECT_EQ(transfers.size(), 0U);
}

}  // namespace
}  // namespace pimask::keeper
