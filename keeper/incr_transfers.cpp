/*
 * Keeps the running INCR transfers in an ordered map and retires them when they finish, go idle,
 * lose their requestor or make room for a newer one. Start and Resume stamp the time from which
 * idleness is counted. Start and DropIdle, which pick transfers to drop themselves, return the
 * requestors left with none, so the caller knows which windows no longer need watching.
 */
#include "keeper/incr_transfers.h"

#include <algorithm>
#include <iterator>

namespace pimask::keeper {

namespace {

// The transfer idle the longest; the map must not be empty.
template <typename Transfers>
auto Idlest(Transfers& transfers) {
    return std::min_element(transfers.begin(), transfers.end(),
                            [](const auto& one, const auto& other) {
                                return one.second.lastActive < other.second.lastActive;
                            });
}

}  // namespace

std::vector<xcb_window_t> IncrTransfers::Start(Key key, IncrPieces pieces, xcb_atom_t type,
                                               Clock::time_point now) {
    std::vector<xcb_window_t> left;
    // A transfer restarted under the same key goes first, so it neither counts towards the limit
    // nor pushes out another.
    transfers_.erase(key);
    if (transfers_.size() >= kMostTransfers) {
        // The one starting may be of the same requestor: it keeps its watch.
        if (const std::optional<xcb_window_t> requestor = Erase(Idlest(transfers_));
            requestor && *requestor != key.first) {
            left.push_back(*requestor);
        }
    }
    transfers_.insert_or_assign(key, Transfer{pieces, type, now});
    return left;
}

IncrTransfers::Transfer* IncrTransfers::Resume(Key key, Clock::time_point now) {
    const auto found = transfers_.find(key);
    if (found == transfers_.end()) {
        return nullptr;
    }
    found->second.lastActive = now;
    return &found->second;
}

// True while the requestor has other transfers, which still need its watch.
bool IncrTransfers::Finish(Key key) {
    transfers_.erase(key);
    return HasRequestor(key.first);
}

void IncrTransfers::DropRequestor(xcb_window_t requestor) {
    std::erase_if(transfers_, [&](const auto& entry) { return entry.first.first == requestor; });
}

std::vector<xcb_window_t> IncrTransfers::DropIdle(Clock::time_point now) {
    std::vector<xcb_window_t> left;
    for (auto entry = transfers_.begin(); entry != transfers_.end();) {
        // Taken before Erase, which invalidates entry but no other iterator of the map.
        const auto next = std::next(entry);
        if (now - entry->second.lastActive >= kIdleTimeout) {
            if (const std::optional<xcb_window_t> requestor = Erase(entry)) {
                // A requestor with two idle transfers is listed once, when the second goes.
                left.push_back(*requestor);
            }
        }
        entry = next;
    }
    return left;
}

std::optional<IncrTransfers::Clock::time_point> IncrTransfers::NextDeadline() const {
    if (transfers_.empty()) {
        return std::nullopt;
    }
    // The transfer idle the longest expires first, so its deadline is the earliest.
    return Idlest(transfers_)->second.lastActive + kIdleTimeout;
}

bool IncrTransfers::HasRequestor(xcb_window_t requestor) const {
    // Keys sort by requestor first: its transfers, if any, start here.
    const auto first = transfers_.lower_bound(Key{requestor, 0});
    return first != transfers_.end() && first->first.first == requestor;
}

std::optional<xcb_window_t> IncrTransfers::Erase(std::map<Key, Transfer>::iterator entry) {
    const xcb_window_t requestor = entry->first.first;
    transfers_.erase(entry);
    if (HasRequestor(requestor)) {
        return std::nullopt;
    }
    return requestor;
}

}  // namespace pimask::keeper
