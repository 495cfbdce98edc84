// The keeper's side of the X11 clipboard: it takes CLIPBOARD over from the
// window that owned it and answers other programs' requests for the text.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keeper/incr_transfers.h"

namespace pimask::keeper {

class ClipboardServer {
  public:
    // Connects to the X server that DISPLAY names, with a window of its own
    // that is never mapped. Throws std::runtime_error when it cannot.
    explicit ClipboardServer(std::string text);

    // Makes this server the clipboard's owner, provided PREVIOUS_OWNER owns
    // it still. The check and the change are made under a server grab, so a
    // copy that another program made in the meantime is never overwritten.
    bool TakeOver(xcb_window_t previousOwner);

    // Answers requests for the text until another program owns the
    // clipboard or the connection to the X server ends; the transfers under
    // way when another program copies are finished first.
    void Serve();

    // Once another program has copied, the transfers under way get this
    // long in all to finish.
    static constexpr std::chrono::seconds kFinishAfterCopy{30};

  private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    xcb_timestamp_t ServerTime();
    void Answer(const xcb_selection_request_event_t& request);
    bool WriteReply(const xcb_selection_request_event_t& request, xcb_atom_t property);
    void WriteText(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                   const std::string& bytes);
    void Handle(const xcb_generic_event_t& event);
    void SendNextPiece(const xcb_property_notify_event_t& notify);
    // Waits for the X server's next words, or the next transfer's timeout.
    void AwaitEvents();
    void StopWatching(const std::vector<xcb_window_t>& requestors);

    std::string utf8_;
    std::string latin1_;
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
    std::size_t pieceSize_ = 0;

    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t timestamp_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    // One for each entry of kTextTargets, in its order.
    std::vector<xcb_atom_t> textTargets_;
    std::vector<xcb_atom_t> textReplyTypes_;

    IncrTransfers transfers_;
    // Set once another program owns the clipboard.
    std::optional<IncrTransfers::Clock::time_point> finishBy_;
};

}  // namespace pimask::keeper
