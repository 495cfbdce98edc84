/*
 * Owns the X11 CLIPBOARD selection through an unmapped window and hands out one fixed text in
 * several encodings. The constructor connects and prepares atoms and sizes, TakeOver claims the
 * selection, and Serve then runs the event loop; they are to be called in that order. Small texts
 * go out in one property, while larger ones become INCR transfers that move on with each property
 * deletion the requestor makes. Losing the selection sets finishBy_, which stops new replies and
 * bounds the time left for transfers under way.
 */
#include "keeper/clipboard_server.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "keeper/text_targets.h"
#include "keeper/xcb_replies.h"

namespace pimask::keeper {

namespace {

// Room for the 24-byte header a ChangeProperty request carries with the
// BIG-REQUESTS length, rounded up.
constexpr std::size_t kPropertyRequestHeader = 32;
// No single property holds more than this: the requestor reads large texts
// in pieces, and the X server never keeps a megabyte of ours at once.
constexpr std::size_t kLargestPiece = std::size_t{256} * 1024;

constexpr std::string_view kWindowName = "pimask clipboard keeper";

// Sends the requests in one go and collects the replies afterwards, so the wait is about one round
// trip rather than one per name. The atoms come back in the order of the names, which the
// constructor relies on.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                    const std::vector<std::string_view>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    for (const std::string_view name : names) {
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
    }
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const XcbPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        if (!reply) {
            throw std::runtime_error("the X server did not name its atoms");
        }
        atoms.push_back(reply->atom);
    }
    return atoms;
}

// xcb counts elements, not bytes, in 32 bits: bytes for format 8, whole atoms for format 32.
std::uint32_t AsLength(std::size_t size) {
    return static_cast<std::uint32_t>(size);
}

}  // namespace

// latin1_ is converted from utf8_, not from the parameter, which has been moved from by then. This
// needs utf8_ to stay declared before latin1_.
ClipboardServer::ClipboardServer(std::string text)
    : utf8_(std::move(text)), latin1_(Latin1FromUtf8(utf8_)) {
    int screenNumber = 0;
    connection_.reset(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* connection = connection_.get();
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection) != 0) {
        throw std::runtime_error("cannot connect to the X server");
    }

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        throw std::runtime_error("the X server has no screen");
    }
    window_ = xcb_generate_id(connection);
    // ServerTime waits for a property event on this window and would hang without this mask.
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, 0, window_, screens.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &eventMask);

    // The order is fixed: the first four atoms are read by index below, and each text target adds
    // a pair after them. Entry k of kTextTargets is thus at 4 + 2k, its reply type at 5 + 2k.
    std::vector<std::string_view> names{"CLIPBOARD", "TARGETS", "TIMESTAMP", "INCR"};
    for (const TextTarget& target : kTextTargets) {
        names.push_back(target.target);
        names.push_back(target.replyType);
    }
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, names);
    clipboard_ = atoms[0];
    targets_ = atoms[1];
    timestamp_ = atoms[2];
    incr_ = atoms[3];
    for (std::size_t index = 4; index < atoms.size(); index += 2) {
        textTargets_.push_back(atoms[index]);
        textReplyTypes_.push_back(atoms[index + 1]);
    }

    // The X server states its limit in units of four bytes. A limit of 65535 units is 262140
    // bytes, which less the 32 for the header gives pieces of 262108; a larger limit is capped at
    // 262144.
    const std::size_t largestRequest =
        static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4;
    pieceSize_ = std::min(largestRequest - kPropertyRequestHeader, kLargestPiece);
}

// ICCCM wants a real server time for SetSelectionOwner: the time of a
// change to a property of our own window.
xcb_timestamp_t ClipboardServer::ServerTime() {
    xcb_connection_t* connection = connection_.get();
    // Writing the same name again still raises a PropertyNotify, and that event carries the
    // server's time.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, AsLength(kWindowName.size()), kWindowName.data());
    xcb_flush(connection);
    // Other events read here are discarded. TakeOver calls this before it owns the selection, so
    // no request for the text can be among them.
    while (true) {
        const XcbPointer<xcb_generic_event_t> event(xcb_wait_for_event(connection));
        if (!event) {
            throw std::runtime_error("the connection to the X server ended");
        }
        // The top bit marks events sent by another client with SendEvent; masking it leaves the
        // event's type.
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto notify = As<xcb_property_notify_event_t>(*event);
            if (notify.window == window_ && notify.atom == XCB_ATOM_WM_NAME) {
                return notify.time;
            }
        }
    }
}

bool ClipboardServer::TakeOver(xcb_window_t previousOwner) {
    xcb_connection_t* connection = connection_.get();
    const xcb_timestamp_t now = ServerTime();
    xcb_grab_server(connection);
    const bool stillOwned = SelectionOwner(connection, clipboard_) == previousOwner;
    if (stillOwned) {
        xcb_set_selection_owner(connection, window_, clipboard_, now);
    }
    // SetSelectionOwner has no reply, and the server ignores it when the time is older than the
    // last change, so the owner is asked for again.
    const bool taken = stillOwned && SelectionOwner(connection, clipboard_) == window_;
    xcb_ungrab_server(connection);
    // Without the flush the ungrab could stay in xcb's buffer and leave other clients frozen.
    xcb_flush(connection);
    // Kept for WriteReply, which returns it to requests for TIMESTAMP.
    ownedSince_ = now;
    return taken;
}

void ClipboardServer::Serve() {
    xcb_connection_t* connection = connection_.get();
    // Once another program has copied, the transfers under way are finished
    // (within kFinishAfterCopy), and no new one is started.
    while (!finishBy_ || (transfers_.size() > 0 && IncrTransfers::Clock::now() < *finishBy_)) {
        // Events already waiting are handled one after another; flushing, sleeping and dropping
        // idle transfers come when none is left.
        const XcbPointer<xcb_generic_event_t> event(xcb_poll_for_event(connection));
        if (event) {
            Handle(*event);
            continue;
        }
        if (xcb_connection_has_error(connection) != 0) {
            return;  // the X server went away
        }
        // Replies are just buffered until now; sleeping without a flush would leave the requestor
        // waiting for them.
        xcb_flush(connection);
        AwaitEvents();
        StopWatching(transfers_.DropIdle(IncrTransfers::Clock::now()));
    }
    // Sends what the last handled events left in the buffer.
    xcb_flush(connection);
}

void ClipboardServer::Handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
        case 0: {
            // A requestor window that went away in the middle of a transfer.
            const auto error = As<xcb_window_error_t>(event);
            // For this error bad_value is the window's id. Errors of requests sent without a check
            // arrive here as events of type 0.
            if (error.error_code == XCB_WINDOW) {
                transfers_.DropRequestor(error.bad_value);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // Watched on every requestor in the middle of a transfer.
            transfers_.DropRequestor(As<xcb_destroy_notify_event_t>(event).window);
            break;
        case XCB_SELECTION_CLEAR:
            // Another program copied: its text is the clipboard's now.
            if (As<xcb_selection_clear_event_t>(event).selection == clipboard_ && !finishBy_) {
                finishBy_ = IncrTransfers::Clock::now() + kFinishAfterCopy;
            }
            break;
        case XCB_SELECTION_REQUEST:
            Answer(As<xcb_selection_request_event_t>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            SendNextPiece(As<xcb_property_notify_event_t>(event));
            break;
        default:
            break;
    }
}

// Sleeps until the connection is readable or the nearest deadline is reached; Serve then decides
// what is due.
void ClipboardServer::AwaitEvents() {
    int timeout = -1;  // no transfer under way: nothing falls idle
    if (auto deadline = transfers_.NextDeadline()) {
        if (finishBy_) {
            deadline = std::min(*deadline, *finishBy_);
        }
        // Rounded up, since 0.4 ms cut down to 0 would make the loop spin until the deadline. A
        // deadline already past becomes 0, as poll takes a negative timeout for no limit.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*deadline - IncrTransfers::Clock::now());
        timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd server{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
    // EINTR and a timeout alike go back to the loop, which looks again.
    poll(&server, 1, timeout);
}

// An event mask belongs to one client, so clearing ours leaves the requestor's own unchanged. If
// the window is gone already, the error comes back to Handle.
void ClipboardServer::StopWatching(const std::vector<xcb_window_t>& requestors) {
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    for (const xcb_window_t requestor : requestors) {
        xcb_change_window_attributes(connection_.get(), requestor, XCB_CW_EVENT_MASK, &none);
    }
}

void ClipboardServer::Answer(const xcb_selection_request_event_t& request) {
    // Clients older than ICCCM 2 name no property: the target is used.
    const xcb_atom_t property =
        request.property == XCB_ATOM_NONE ? request.target : request.property;
    // WriteReply comes last in the condition, so nothing is written to the requestor unless the
    // request is for our selection and we still hold it.
    const bool answered = request.selection == clipboard_ && request.owner == window_ &&
                          !finishBy_ && WriteReply(request, property);
    // A refusal is sent as well, with no property named; without it the requestor would wait for
    // its answer. On success the property has been written before this event.
    SendEvent(connection_.get(), request.requestor,
              SelectionNotify(request, answered ? property : kNoAtom));
}

bool ClipboardServer::WriteReply(const xcb_selection_request_event_t& request,
                                 xcb_atom_t property) {
    xcb_connection_t* connection = connection_.get();
    if (request.target == targets_) {
        std::vector<xcb_atom_t> offered{targets_, timestamp_};
        offered.insert(offered.end(), textTargets_.begin(), textTargets_.end());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, AsLength(offered.size()), offered.data());
        return true;
    }
    if (request.target == timestamp_) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
        return true;
    }
    // The position found here also selects the encoding in kTextTargets and the reply type, so the
    // three lists must keep the same order.
    const auto found = std::find(textTargets_.begin(), textTargets_.end(), request.target);
    if (found == textTargets_.end()) {
        return false;
    }
    const auto index = static_cast<std::size_t>(found - textTargets_.begin());
    const std::string& bytes =
        kTextTargets.at(index).encoding == TextEncoding::Latin1 ? latin1_ : utf8_;
    WriteText(request.requestor, property, textReplyTypes_[index], bytes);
    return true;
}

void ClipboardServer::WriteText(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                                const std::string& bytes) {
    xcb_connection_t* connection = connection_.get();
    // A text of exactly pieceSize_ bytes still goes in one property; one byte more starts an INCR
    // transfer.
    if (bytes.size() <= pieceSize_) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                            AsLength(bytes.size()), bytes.data());
        return;
    }
    // INCR: watch the requestor's properties first, and its end, then
    // announce the size. Each deletion of the property asks for the next piece.
    const std::uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &watch);
    const std::uint32_t size = AsLength(bytes.size());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, incr_, 32, 1,
                        &size);
    // Start may hand back requestors that need no more watching, and their masks are cleared at
    // once.
    StopWatching(transfers_.Start({requestor, property}, IncrPieces(bytes, pieceSize_), type,
                                  IncrTransfers::Clock::now()));
}

void ClipboardServer::SendNextPiece(const xcb_property_notify_event_t& notify) {
    // Our own writes to the property raise this event too, with the state for a new value.
    // Answering those would overwrite a piece before it was read.
    if (notify.state != XCB_PROPERTY_DELETE) {
        return;
    }
    const IncrTransfers::Key key{notify.window, notify.atom};
    IncrTransfers::Transfer* transfer = transfers_.Resume(key, IncrTransfers::Clock::now());
    // Deletions that belong to no transfer end here.
    if (transfer == nullptr) {
        return;
    }
    // With pieces of 262144 bytes, a text of 600000 goes out as 262144, 262144 and 75712, followed
    // by the empty piece that closes it.
    const std::optional<std::string_view> piece = transfer->pieces.Next();
    if (!piece) {
        // The requestor deleted the closing empty piece: the transfer is over.
        if (!transfers_.Finish(key)) {
            StopWatching({notify.window});
        }
        return;
    }
    xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, notify.window, notify.atom,
                        transfer->type, 8, AsLength(piece->size()), piece->data());
}

}  // namespace pimask::keeper
