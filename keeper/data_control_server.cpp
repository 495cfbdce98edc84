/*
 * Offers one fixed text as the Wayland clipboard through a data-control protocol and writes it
 * into the file descriptors that pasting programs supply. The constructor binds the globals,
 * TakeOver sets the selection, and Serve loops until the selection is lost and the transfers are
 * over. Callbacks run while events are dispatched and do little: Send queues a transfer, and
 * WriteReady does the writing later, so one slow reader cannot block the rest. A queued transfer
 * owns its descriptor, which is closed wherever the transfer is removed.
 */
#include "keeper/data_control_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "keeper/text_targets.h"

namespace pimask::keeper {

namespace {

// libwayland takes a listener as a table of plain function pointers.
template <typename Listener>
void Listen(wl_proxy* proxy, const Listener& listener, void* data) {
    // libwayland's own cast: it never writes through the table.
    auto** table = reinterpret_cast<void (**)(void)>(  // NOLINT(*-reinterpret-cast)
        const_cast<Listener*>(&listener));             // NOLINT(*-const-cast)
    // libwayland keeps the pointer and does not copy the table, so the listener must live as long
    // as the proxy; the callers pass static ones.
    wl_proxy_add_listener(proxy, table, data);
}

// Sends the destructor request and frees the proxy in one call. Null is accepted, so the
// destructor also works when TakeOver was not called and there is no source.
void Destroy(wl_proxy* proxy, std::uint32_t opcode) {
    if (proxy != nullptr) {
        wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy),
                               WL_MARSHAL_FLAG_DESTROY);
    }
}

}  // namespace

DataControlServer::DataControlServer(std::string text)
    : utf8_(std::move(text)),
      latin1_(Latin1FromUtf8(utf8_)),
      display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to the Wayland compositor");
    }
    static const wl_registry_listener kRegistryListener{&Global,
                                                        [](void*, wl_registry*, std::uint32_t) {}};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // Global runs inside this round trip for the globals announced, so manager_ and seat_ can be
    // judged right after it.
    if (wl_display_roundtrip(display_) < 0) {
        throw std::runtime_error("the Wayland compositor did not list its globals");
    }
    if (manager_ == nullptr) {
        throw std::runtime_error("the Wayland compositor offers no data-control protocol");
    }
    if (seat_ == nullptr) {
        throw std::runtime_error("the Wayland compositor has no seat");
    }
    rlimit descriptors{};
    // The limit on transfers follows the process's soft limit on open files, less a reserve.
    // Comparing before subtracting keeps the unsigned value from wrapping, and at least one
    // transfer is allowed. With no limit to read, mostTransfers_ stays as it was.
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY) {
        const auto limit = static_cast<std::size_t>(descriptors.rlim_cur);
        mostTransfers_ = std::clamp<std::size_t>(
            limit > kDescriptorReserve ? limit - kDescriptorReserve : 1, 1, kMostTransfers);
    }
    // The functions stand in the order of the protocol's events; the last is for the primary
    // selection, which is ignored in the same way.
    static const DeviceListener kDeviceListener{&DataOffer, &Selection, &Finished, &Selection};
    device_ = wl_proxy_marshal_flags(manager_, request::kManagerGetDataDevice, protocol_->device,
                                     wl_proxy_get_version(manager_), 0, nullptr, seat_);
    Listen(device_, kDeviceListener, this);
}

DataControlServer::~DataControlServer() {
    CloseTransfers();
    Destroy(source_, request::kSourceDestroy);
    Destroy(device_, request::kDeviceDestroy);
    Destroy(manager_, request::kManagerDestroy);
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    // Disconnecting does not send buffered requests, so they are flushed first. The objects go
    // before the connection they belong to.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void DataControlServer::Global(void* data, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version) {
    auto* self = static_cast<DataControlServer*>(data);
    const std::string_view announced(interface);
    // The first seat announced is kept, and later ones are ignored.
    if (announced == wl_seat_interface.name && self->seat_ == nullptr) {
        self->seat_ =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        return;
    }
    const DataControlProtocol* protocol = FindDataControlProtocol(announced);
    // The ext protocol wins where a compositor offers both.
    if (protocol == nullptr || (self->manager_ != nullptr && !announced.starts_with("ext_"))) {
        return;
    }
    // When zwlr is announced first and ext after it, the zwlr manager bound earlier is released
    // here. In the other order the test above has already returned.
    Destroy(self->manager_, request::kManagerDestroy);
    self->protocol_ = protocol;
    // Bound at no more than the version the tables describe, so that no event arrives that they
    // lack.
    self->manager_ = static_cast<wl_proxy*>(wl_registry_bind(
        registry, name, protocol->manager, std::min(version, protocol->managerVersion)));
}

// The types are offered before the source becomes the selection, since the protocol does not let a
// source in use gain more. The round trip at the end gives a cancellation the chance to arrive and
// set ended_.
bool DataControlServer::TakeOver() {
    static const SourceListener kSourceListener{&Send, &Cancelled};
    const std::uint32_t version = wl_proxy_get_version(manager_);
    source_ = wl_proxy_marshal_flags(manager_, request::kManagerCreateDataSource, protocol_->source,
                                     version, 0, nullptr);
    Listen(source_, kSourceListener, this);
    for (const TextTarget& target : kTextTargets) {
        const std::string mimeType(target.target);
        wl_proxy_marshal_flags(source_, request::kSourceOffer, nullptr, version, 0,
                               mimeType.c_str());
    }
    wl_proxy_marshal_flags(device_, request::kDeviceSetSelection, nullptr, version, 0, source_);
    // Once the compositor has answered, the selection is ours unless it
    // cancelled the source straight away.
    return wl_display_roundtrip(display_) >= 0 && !ended_;
}

void DataControlServer::Send(void* data, wl_proxy* /*source*/, const char* mimeType,
                             std::int32_t fd) {
    auto* self = static_cast<DataControlServer*>(data);
    const auto* const found =
        std::find_if(kTextTargets.begin(), kTextTargets.end(),
                     [&](const TextTarget& target) { return target.target == mimeType; });
    if (found == kTextTargets.end()) {
        // Closing gives the reader an end of file at once instead of a wait for data that will not
        // come.
        close(fd);
        return;
    }
    // A reader that takes its time never holds up the others.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const std::string* bytes =
        found->encoding == TextEncoding::Latin1 ? &self->latin1_ : &self->utf8_;
    // Room is made before the new transfer is added, so the count stays within mostTransfers_.
    if (self->transfers_.size() >= self->mostTransfers_) {
        self->DropOne();
    }
    const Clock::time_point now = Clock::now();
    self->transfers_.push_back(Transfer{fd, bytes, 0, now, now});
}

void DataControlServer::Cancelled(void* data, wl_proxy* /*source*/) {
    static_cast<DataControlServer*>(data)->Ended();  // another program copied
}

// No paste comes any more: those under way are finished, within a bound.
void DataControlServer::Ended() {
    // Cancelled and Finished may both arrive; the first sets the deadline and the second does not
    // extend it.
    if (!ended_) {
        ended_ = true;
        finishBy_ = Clock::now() + kFinishAfterCopy;
    }
}

void DataControlServer::DataOffer(void* /*data*/, wl_proxy* /*device*/, wl_proxy* offer) {
    // What others offer (our own text included) is never read.
    Destroy(offer, request::kOfferDestroy);
}

// Nothing is left to do, as DataOffer has destroyed the offer, but libwayland aborts on an event
// whose listener entry is null.
void DataControlServer::Selection(void* /*data*/, wl_proxy* /*device*/, wl_proxy* /*offer*/) {}

void DataControlServer::Finished(void* data, wl_proxy* /*device*/) {
    static_cast<DataControlServer*>(data)->Ended();  // the seat went away
}

// False once the transfer is over: all written, or the reader gone.
bool DataControlServer::WriteSome(Transfer& transfer) {
    // An empty text skips the loop and counts as over, so the descriptor is closed and the reader
    // sees an empty paste.
    while (transfer.written < transfer.bytes->size()) {
        const std::string_view rest = std::string_view(*transfer.bytes).substr(transfer.written);
        const ssize_t count = write(transfer.fd, rest.data(), rest.size());
        if (count > 0) {
            transfer.written += static_cast<std::size_t>(count);
            transfer.lastActive = Clock::now();
            // A first write shows just that the pipe had room. If it takes 65536 bytes of 102400
            // and then reports EAGAIN, filled is set; the next write that succeeds proves that the
            // reader took something, and read becomes true.
            transfer.read = transfer.filled;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            transfer.filled = true;
            return true;
        } else {
            return false;
        }
    }
    return false;
}

// Past finishBy_ the remaining transfers are dropped, idle or not; before it, those without
// progress for kIdleTimeout.
void DataControlServer::DropIdle(Clock::time_point now) {
    const bool overdue = finishBy_ && now >= *finishBy_;
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
        if (overdue || now - transfer->lastActive >= kIdleTimeout) {
            close(transfer->fd);
            transfer = transfers_.erase(transfer);
        } else {
            ++transfer;
        }
    }
}

void DataControlServer::DropOne() {
    // Readers that read are kept longest; of the others, the oldest goes first.
    const auto dropFirst = [](const Transfer& a, const Transfer& b) {
        if (a.read != b.read) {
            return !a.read;
        }
        // Among readers that have read, the one inactive longest goes first. A transfer started
        // later but not yet read from is still dropped before them.
        return a.read ? a.lastActive < b.lastActive : a.started < b.started;
    };
    const auto dropped = std::min_element(transfers_.begin(), transfers_.end(), dropFirst);
    if (dropped != transfers_.end()) {
        close(dropped->fd);
        transfers_.erase(dropped);
    }
}

// Gives poll its timeout in milliseconds, -1 for no limit. finishBy_ counts only beside a
// transfer, since Serve ends once the selection is lost and none remains.
int DataControlServer::Timeout(Clock::time_point now) const {
    std::optional<Clock::time_point> deadline;
    for (const Transfer& transfer : transfers_) {
        deadline = std::min(deadline.value_or(Clock::time_point::max()),
                            transfer.lastActive + kIdleTimeout);
    }
    if (deadline && finishBy_) {
        deadline = std::min(*deadline, *finishBy_);
    }
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void DataControlServer::CloseTransfers() {
    for (const Transfer& transfer : transfers_) {
        close(transfer.fd);
    }
    transfers_.clear();
}

// Waits for the compositor or a reader; false once the connection has ended.
bool DataControlServer::WaitAndRead(std::vector<pollfd>& watched) {
    // libwayland refuses to prepare a read while events are queued, so these are dispatched first.
    // After it succeeds, each way out must either read or cancel, or the prepared read would stay
    // open.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) {
            return false;
        }
    }
    // EAGAIN means the socket is full for now; what is left in the buffer goes out with a later
    // flush.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return false;  // the compositor went away
    }
    // Entry 0 is the compositor, and entry i + 1 belongs to transfer i. MarkWritable depends on
    // this order.
    watched.assign(1, pollfd{wl_display_get_fd(display_), POLLIN, 0});
    for (const Transfer& transfer : transfers_) {
        watched.push_back({transfer.fd, POLLOUT, 0});
    }
    if (poll(watched.data(), watched.size(), Timeout(Clock::now())) < 0) {
        wl_display_cancel_read(display_);
        watched.resize(1, pollfd{});  // nothing is ready
        return errno == EINTR;
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        wl_display_cancel_read(display_);
        return true;
    }
    // This just reads and queues the events; their callbacks run when Serve dispatches them.
    return wl_display_read_events(display_) >= 0;
}

// Pastes asked for before this round are served; new ones wait for the next.
void DataControlServer::MarkWritable(const std::vector<pollfd>& watched) {
    // After an interrupted poll the list holds the compositor's entry alone, so no transfer is
    // marked.
    auto ready = watched.begin() + 1;
    for (Transfer& transfer : transfers_) {
        // Errors and hang-ups count as ready too: the write then fails, and WriteReady closes the
        // transfer.
        transfer.writable = ready != watched.end() && ready->revents != 0;
        if (ready != watched.end()) {
            ++ready;
        }
    }
}

void DataControlServer::WriteReady() {
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
        if (transfer->writable && !WriteSome(*transfer)) {
            close(transfer->fd);
            transfer = transfers_.erase(transfer);
        } else {
            // The mark is good for one round and has to be earned again from the next poll.
            transfer->writable = false;
            ++transfer;
        }
    }
}

void DataControlServer::Serve() {
    std::vector<pollfd> watched;
    while (!ended_ || !transfers_.empty()) {
        if (!WaitAndRead(watched)) {
            return;
        }
        // Must come before the dispatch below: Send can add a transfer and DropOne can erase one,
        // after which positions no longer match the polled entries.
        MarkWritable(watched);
        // New pastes are taken in (and pastes that stall dropped for them)
        // before any is written to: a burst of pastes costs little each.
        if (wl_display_dispatch_pending(display_) < 0 || !ReadWaiting()) {
            return;
        }
        DropIdle(Clock::now());
        WriteReady();
    }
}

// The compositor's messages already waiting, read and handled before the
// pastes are served again: a compositor whose messages to us pile up (a
// burst of pastes) ends the connection once its buffer is full.
bool DataControlServer::ReadWaiting() {
    // The bound on rounds lets waiting pastes be written even when the compositor keeps sending.
    for (int round = 0; round < kMostReadsAtOnce; ++round) {
        pollfd compositor{wl_display_get_fd(display_), POLLIN, 0};
        // A timeout of 0 looks without waiting; nothing to read, or a failed poll, ends the loop
        // without ending the connection.
        if (poll(&compositor, 1, 0) <= 0 || (compositor.revents & POLLIN) == 0) {
            return true;
        }
        // Events still queued are dispatched and the next round tries again, so this uses up one
        // of the rounds.
        if (wl_display_prepare_read(display_) != 0) {
            if (wl_display_dispatch_pending(display_) < 0) {
                return false;
            }
            continue;
        }
        if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace pimask::keeper
