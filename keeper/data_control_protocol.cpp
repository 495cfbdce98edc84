/*
 * Builds, at run time, the interface descriptions that libwayland needs to speak two data-control
 * protocols that are alike in shape but differ in names and versions. One constructor fills a set
 * of tables whose entries point at each other, and a function-local static keeps each set until
 * the program exits. A lookup by the announced interface name builds both sets on its first call
 * and hands out pointers into them, so callers may keep these without owning them.
 */
#include "keeper/data_control_protocol.h"

#include <array>

namespace pimask::keeper {

namespace {

// libwayland reads these tables by index: the types of a message's
// arguments, one entry for each argument ("n" a new object, "o" an object,
// "s" a string, "h" a file descriptor; "?" allows null, a leading digit is
// the version that added the message).
struct Tables {
    Tables(const Tables&) = delete;  // the tables point into themselves
    Tables& operator=(const Tables&) = delete;
    Tables(Tables&&) = delete;
    Tables& operator=(Tables&&) = delete;
    ~Tables() = default;

    wl_interface manager{};
    wl_interface device{};
    wl_interface source{};
    wl_interface offer{};

    // Each array lines up with the signature of the messages that use it: "no" in get_data_device
    // reads the device first, then the seat.
    std::array<const wl_interface*, 1> sourceType{};
    std::array<const wl_interface*, 2> deviceAndSeat{};
    std::array<const wl_interface*, 1> offerType{};
    std::array<const wl_interface*, 2> noTypes{};  // strings and fds: no interface

    // A message's index is its opcode on the wire, so the order here must match the request
    // constants and the listener structs in the header.
    std::array<wl_message, 3> managerRequests{};
    std::array<wl_message, 3> deviceRequests{};
    std::array<wl_message, 4> deviceEvents{};
    std::array<wl_message, 2> sourceRequests{};
    std::array<wl_message, 2> sourceEvents{};
    std::array<wl_message, 2> offerRequests{};
    std::array<wl_message, 1> offerEvents{};

    DataControlProtocol protocol{};

    // primaryInVersion2: the wlr protocol added the primary-selection
    // messages in its version 2.
    Tables(const char* managerName, const char* deviceName, const char* sourceName,
           const char* offerName, std::uint32_t version, bool primaryInVersion2) {
        sourceType = {&source};
        deviceAndSeat = {&device, &wl_seat_interface};
        offerType = {&offer};

        managerRequests = {{
            {"create_data_source", "n", sourceType.data()},
            {"get_data_device", "no", deviceAndSeat.data()},
            {"destroy", "", nullptr},
        }};
        // For wlr this gives "2?o", a nullable object since version 2; for ext it gives "?o",
        // present from version 1.
        const char* setPrimary = primaryInVersion2 ? "2?o" : "?o";
        deviceRequests = {{
            {"set_selection", "?o", sourceType.data()},
            {"destroy", "", nullptr},
            {"set_primary_selection", setPrimary, sourceType.data()},
        }};
        deviceEvents = {{
            {"data_offer", "n", offerType.data()},
            {"selection", "?o", offerType.data()},
            {"finished", "", nullptr},
            {"primary_selection", setPrimary, offerType.data()},
        }};
        sourceRequests = {{{"offer", "s", noTypes.data()}, {"destroy", "", nullptr}}};
        sourceEvents = {{{"send", "sh", noTypes.data()}, {"cancelled", "", nullptr}}};
        offerRequests = {{{"receive", "sh", noTypes.data()}, {"destroy", "", nullptr}}};
        offerEvents = {{{"offer", "s", noTypes.data()}}};

        const auto version_ = static_cast<int>(version);
        // The counts must equal the array sizes above, since libwayland has no other way to know
        // where a table ends.
        manager = {managerName, version_, 3, managerRequests.data(), 0, nullptr};
        device = {deviceName, version_, 3, deviceRequests.data(), 4, deviceEvents.data()};
        source = {sourceName, version_, 2, sourceRequests.data(), 2, sourceEvents.data()};
        offer = {offerName, version_, 2, offerRequests.data(), 1, offerEvents.data()};
        protocol = {&manager, &device, &source, &offer, version};
    }
};

const Tables& Ext() {
    static const Tables tables("ext_data_control_manager_v1", "ext_data_control_device_v1",
                               "ext_data_control_source_v1", "ext_data_control_offer_v1", 1, false);
    return tables;
}

const Tables& Wlr() {
    static const Tables tables("zwlr_data_control_manager_v1", "zwlr_data_control_device_v1",
                               "zwlr_data_control_source_v1", "zwlr_data_control_offer_v1", 2,
                               true);
    return tables;
}

}  // namespace

// The names are compared by content, so "wl_seat" matches neither set and gives nullptr.
const DataControlProtocol* FindDataControlProtocol(std::string_view interfaceName) {
    for (const Tables* tables : {&Ext(), &Wlr()}) {
        if (interfaceName == tables->manager.name) {
            return &tables->protocol;
        }
    }
    return nullptr;
}

}  // namespace pimask::keeper
