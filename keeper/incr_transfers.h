// The INCR transfers under way, one for each requestor window and property
// it asked for. Requestors may abandon a transfer at any point, go away
// without a word, or ask without end: the table stays bounded by dropping
// a requestor's transfers once its window is destroyed, a transfer that has
// been idle for kIdleTimeout, and the longest idle one when kMostTransfers
// are under way and another starts. A dropped transfer is never resumed;
// its requestor times out as it would with an owner that went away.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "keeper/incr_pieces.h"

namespace pimask::keeper {

class IncrTransfers {
  public:
    using Clock = std::chrono::steady_clock;
    using Key = std::pair<xcb_window_t, xcb_atom_t>;  // requestor, property

    // Far more than the pastes that run at once; each costs a few dozen bytes.
    static constexpr std::size_t kMostTransfers = 64;
    // Twice what Qt's own clipboard waits for the next request of a piece.
    static constexpr std::chrono::seconds kIdleTimeout{10};

    struct Transfer {
        IncrPieces pieces;
        xcb_atom_t type;
        Clock::time_point lastActive;
    };

    // Adds the transfer for KEY, in place of one it had. Returns the
    // requestors left with no transfer by a transfer dropped to make room.
    std::vector<xcb_window_t> Start(Key key, IncrPieces pieces, xcb_atom_t type,
                                    Clock::time_point now);
    // The transfer for KEY, marked active at NOW; nullptr when there is none.
    Transfer* Resume(Key key, Clock::time_point now);
    // Ends the transfer for KEY. Returns whether its requestor has others.
    bool Finish(Key key);
    void DropRequestor(xcb_window_t requestor);
    // Drops the transfers idle since NOW - kIdleTimeout or before. Returns
    // the requestors left with no transfer.
    std::vector<xcb_window_t> DropIdle(Clock::time_point now);
    // When the next transfer falls idle; nothing when none is under way.
    std::optional<Clock::time_point> NextDeadline() const;

    std::size_t size() const { return transfers_.size(); }

  private:
    bool HasRequestor(xcb_window_t requestor) const;
    // Erases the entry; returns its requestor when it has no other transfer.
    std::optional<xcb_window_t> Erase(std::map<Key, Transfer>::iterator entry);

    std::map<Key, Transfer> transfers_;
};

}  // namespace pimask::keeper
