// Small pieces of plain xcb that the keeper and pimask's hand-over to it
// share: owning xcb's replies, its "none" values, a selection's owner, events
// read as their kind.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pimask::keeper {

// xcb hands out replies and events that the caller frees with free().
template <typename T>
struct FreeDeleter {
    void operator()(T* pointer) const {
        std::free(pointer);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
    }
};
template <typename T>
using XcbPointer = std::unique_ptr<T, FreeDeleter<T>>;

// The "none" values, with their types: xcb names them in an untyped enum.
inline constexpr xcb_window_t kNoWindow = XCB_WINDOW_NONE;
inline constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

// The window that owns SELECTION; kNoWindow also when the server gives no answer.
inline xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    const XcbPointer<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : kNoWindow;
}

// An event as the kind its response type names, copied out of xcb's
// generic 32-byte event.
template <typename Event>
Event As(const xcb_generic_event_t& generic) {
    static_assert(sizeof(Event) <= sizeof(xcb_generic_event_t));
    Event event{};
    std::memcpy(&event, &generic, sizeof event);
    return event;
}

// Sends EVENT to TARGET. SendEvent always reads 32 bytes, more than some
// event structs hold.
template <typename Event>
void SendEvent(xcb_connection_t* connection, xcb_window_t target, const Event& event) {
    static_assert(sizeof(Event) <= 32);
    std::array<char, 32> wire{};
    std::memcpy(wire.data(), &event, sizeof event);
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, wire.data());
}

// The answer to a selection request: the text is in PROPERTY, or kNoAtom
// for a refusal.
inline xcb_selection_notify_event_t SelectionNotify(const xcb_selection_request_event_t& request,
                                                    xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    return notify;
}

}  // namespace pimask::keeper
