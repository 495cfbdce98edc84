// The Wayland data-control protocols, as libwayland-client wants them
// described: the compositor's clipboard, reachable without a window or the
// keyboard focus. wlroots compositors (labwc, sway) offer the older
// zwlr_data_control_manager_v1, newer ones ext_data_control_manager_v1;
// both have the same requests and events in the same order, so one set of
// opcodes serves both.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string_view>

namespace pimask::keeper {

// The interfaces of one of the two protocols.
struct DataControlProtocol {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
    const wl_interface* offer;
    std::uint32_t managerVersion;  // the newest version these tables describe
};

// The tables for the manager interface named INTERFACE_NAME, as the
// registry announces it; nullptr for any other interface.
const DataControlProtocol* FindDataControlProtocol(std::string_view interfaceName);

// Request opcodes, in the order both protocols define them.
namespace request {
inline constexpr std::uint32_t kManagerCreateDataSource = 0;
inline constexpr std::uint32_t kManagerGetDataDevice = 1;
inline constexpr std::uint32_t kManagerDestroy = 2;
inline constexpr std::uint32_t kDeviceSetSelection = 0;
inline constexpr std::uint32_t kDeviceDestroy = 1;
inline constexpr std::uint32_t kSourceOffer = 0;
inline constexpr std::uint32_t kSourceDestroy = 1;
inline constexpr std::uint32_t kOfferDestroy = 1;
}  // namespace request

// Event listeners, laid out as the events are numbered.
struct DeviceListener {
    void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*finished)(void* data, wl_proxy* device);
    void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
    void (*send)(void* data, wl_proxy* source, const char* mimeType, std::int32_t fd);
    void (*cancelled)(void* data, wl_proxy* source);
};

}  // namespace pimask::keeper
