// stalled_paster COUNT: pastes the clipboard of the Wayland compositor that
// WAYLAND_DISPLAY names COUNT times through its data-control protocol, as
// COUNT programs would that never read what they asked for: each paste's
// pipe is kept open and never read. Prints COUNT once all are asked for,
// then holds the pipes until its standard input ends.
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "keeper/data_control_protocol.h"

using pimask::keeper::DataControlProtocol;
using pimask::keeper::DeviceListener;

namespace {

// Carries what the Wayland callbacks find over to main, which passes its address as their data
// pointer. Global fills seat, manager and protocol during the first roundtrip, and the device
// listener fills selection during the second. Main needs that order, since the device is made from
// the manager and the seat, and every paste is asked of the selection offer. A member still null
// after its roundtrip means the compositor offered no such thing.
struct Client {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
    const DataControlProtocol* protocol = nullptr;
    wl_proxy* selection = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
    auto* client = static_cast<Client*>(data);
    const std::string_view announced(interface);
    // The null checks keep the first seat and the first known manager; later announcements do not
    // replace them.
    if (announced == wl_seat_interface.name && client->seat == nullptr) {
        client->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (const DataControlProtocol* protocol =
                   pimask::keeper::FindDataControlProtocol(announced);
               protocol != nullptr && client->manager == nullptr) {
        // Binds the lower of the two versions, since asking for more than was announced is a
        // protocol error: announced 1 and known 2 binds 1.
        client->protocol = protocol;
        client->manager = static_cast<wl_proxy*>(wl_registry_bind(
            registry, name, protocol->manager, std::min(version, protocol->managerVersion)));
    }
}

template <typename Listener>
void Listen(wl_proxy* proxy, const Listener& listener, void* data) {
    // libwayland takes a listener as a bare array of function pointers, so Listener may hold
    // nothing else, in the order of the events. It keeps the pointer, not a copy, so the listener
    // must outlive the proxy; hence the static ones in main.
    auto** table = reinterpret_cast<void (**)(void)>(  // NOLINT(*-reinterpret-cast)
        const_cast<Listener*>(&listener));             // NOLINT(*-const-cast)
    wl_proxy_add_listener(proxy, table, data);
}

int Fail(const char* why) {
    std::fprintf(stderr, "stalled_paster: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    // Text without leading digits gives 0, and so ends in the usage message like a wrong argument
    // count.
    const long count = arguments.size() == 2 ? std::strtol(arguments[1], nullptr, 10) : 0;
    if (count <= 0) {
        return Fail("usage: stalled_paster COUNT");
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return Fail("cannot connect to the compositor");
    }
    Client client;
    static const wl_registry_listener kRegistry{&Global, [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &client);
    if (wl_display_roundtrip(display) < 0 || client.manager == nullptr || client.seat == nullptr) {
        return Fail("the compositor offers no data-control protocol or no seat");
    }
    static const DeviceListener kDevice{[](void*, wl_proxy*, wl_proxy*) {},
                                        [](void* data, wl_proxy*, wl_proxy* offer) {
                                            // A null offer stands for an empty clipboard and
                                            // overwrites an earlier one.
                                            static_cast<Client*>(data)->selection = offer;
                                        },
                                        [](void*, wl_proxy*) {},
                                        [](void*, wl_proxy*, wl_proxy*) {}};
    wl_proxy* device = wl_proxy_marshal_flags(
        client.manager, pimask::keeper::request::kManagerGetDataDevice, client.protocol->device,
        wl_proxy_get_version(client.manager), 0, nullptr, client.seat);
    Listen(device, kDevice, &client);
    if (wl_display_roundtrip(display) < 0 || client.selection == nullptr) {
        return Fail("the clipboard is empty");
    }
    std::vector<int> kept;
    for (long paste = 0; paste < count; ++paste) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            return Fail("cannot make a pipe (raise the descriptor limit)");
        }
        constexpr std::uint32_t kOfferReceive = 0;
        wl_proxy_marshal_flags(client.selection, kOfferReceive, nullptr,
                               wl_proxy_get_version(client.selection), 0,
                               "text/plain;charset=utf-8", ends[1]);
        close(ends[1]);  // libwayland sends its own copy
        // While the read end stays open, the writer gets no broken pipe; it just finds the pipe
        // full.
        kept.push_back(ends[0]);
        // Flushes after every 16th paste, so libwayland's duplicated descriptors do not pile up.
        // With 40 pastes this happens after 16 and 32, and the roundtrip below the loop sends the
        // last 8.
        if (paste % 16 == 15 && wl_display_roundtrip(display) < 0) {
            return Fail("the compositor went away");
        }
    }
    if (wl_display_roundtrip(display) < 0) {
        return Fail("the compositor went away");
    }
    std::printf("%ld\n", count);
    // Without the flush, a count written to a pipe would sit in the buffer while the loop below
    // blocks.
    std::fflush(stdout);
    char ignored = 0;
    while (read(STDIN_FILENO, &ignored, 1) > 0) {
    }
    return 0;
}
