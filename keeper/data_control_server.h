// The keeper's side of a Wayland compositor's clipboard, through the
// compositor's data-control protocol: it sets the clipboard to the text
// and hands the text to each program that pastes it.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keeper/data_control_protocol.h"

namespace pimask::keeper {

class DataControlServer {
  public:
    // Connects to the compositor that WAYLAND_DISPLAY names. Throws
    // std::runtime_error when it cannot, or when the compositor offers no
    // data-control protocol or no seat.
    explicit DataControlServer(std::string text);
    ~DataControlServer();
    DataControlServer(const DataControlServer&) = delete;
    DataControlServer& operator=(const DataControlServer&) = delete;
    DataControlServer(DataControlServer&&) = delete;
    DataControlServer& operator=(DataControlServer&&) = delete;

    // Makes the text the clipboard's; false when the compositor refused.
    bool TakeOver();

    // Hands the text to programs that paste until another program copies,
    // the seat goes away or the connection to the compositor ends; the
    // pastes under way when another program copies are finished first.
    void Serve();

    using Clock = std::chrono::steady_clock;
    // A paste whose reader takes nothing for this long is dropped, as the
    // X11 keeper drops an idle transfer.
    static constexpr std::chrono::seconds kIdleTimeout{10};
    // At most this many pastes at once (fewer under a low descriptor
    // limit); one more drops another, so a new paste is always served: first
    // the oldest of those whose reader has never taken anything beyond what
    // the pipe held, else the one idle the longest. A reader that reads is
    // so never pushed out by pastes that stall, however many come.
    static constexpr std::size_t kMostTransfers = 64;
    // Descriptors kept free for libwayland, which takes those of the
    // compositor's next messages before they are handed to us (up to 28 at
    // a time), and for the keeper's own.
    static constexpr std::size_t kDescriptorReserve = 64;
    // How many of the compositor's messages waiting are read at once
    // before the pastes are served again (each read takes up to 28 pastes).
    static constexpr int kMostReadsAtOnce = 64;
    // Once another program has copied, the pastes under way get this long
    // in all to finish.
    static constexpr std::chrono::seconds kFinishAfterCopy{30};

  private:
    // One paste: the text written to a pipe, as far as the reader takes it.
    struct Transfer {
        int fd = -1;
        const std::string* bytes = nullptr;
        std::size_t written = 0;
        Clock::time_point started;
        Clock::time_point lastActive;
        bool filled = false;    // the pipe was full once
        bool read = false;      // and its reader has taken from it since
        bool writable = false;  // by the last poll
    };

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void Send(void* data, wl_proxy* source, const char* mimeType, std::int32_t fd);
    static void Cancelled(void* data, wl_proxy* source);
    static void DataOffer(void* data, wl_proxy* device, wl_proxy* offer);
    static void Selection(void* data, wl_proxy* device, wl_proxy* offer);
    static void Finished(void* data, wl_proxy* device);

    static bool WriteSome(Transfer& transfer);
    bool WaitAndRead(std::vector<pollfd>& watched);
    // After a poll: which transfers may be written to now.
    void MarkWritable(const std::vector<pollfd>& watched);
    void WriteReady();
    bool ReadWaiting();
    void DropIdle(Clock::time_point now);
    void DropOne();
    // The poll's timeout: until the next paste falls idle, or the end of the
    // time left to finish them; -1 for none.
    int Timeout(Clock::time_point now) const;
    void Ended();
    void CloseTransfers();

    std::string utf8_;
    std::string latin1_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    const DataControlProtocol* protocol_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
    wl_proxy* source_ = nullptr;
    bool ended_ = false;
    std::optional<Clock::time_point> finishBy_;  // set once the clipboard is another's
    std::size_t mostTransfers_ = kMostTransfers;
    std::list<Transfer> transfers_;
};

}  // namespace pimask::keeper
