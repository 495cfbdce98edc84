// ping_watch WINDOW SECONDS: sends _NET_WM_PING to the X window WINDOW (a
// decimal or 0x id) on $DISPLAY over SECONDS, one ping at a time, the next
// 20 ms after each answer, and prints, in milliseconds, how long the first
// answer took and the longest any ping waited ("frozen"). A ping still
// unanswered at the end is waited for up to two minutes more, and counts
// to then. For the findings window benchmark,
// on a display without a window manager, where the window's answer comes
// back to the root window and no one else takes it.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "keeper/xcb_replies.h"

using pimask::keeper::XcbPointer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// How long a ping still unanswered at the end is waited for.
constexpr auto kLastAnswerWait = std::chrono::minutes(2);

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
    const XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : pimask::keeper::kNoAtom;
}

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 3) {
        std::fputs("usage: ping_watch WINDOW SECONDS\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(args[1], nullptr, 0));
    const auto span = std::chrono::duration<double>(std::strtod(args[2], nullptr));
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("ping_watch: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Qt sends its answer to the root window for StructureNotify (and the
    // window manager's SubstructureRedirect), a window manager's for
    // SubstructureNotify.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = Intern(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Intern(connection, "_NET_WM_PING");

    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(span);
    const Clock::time_point lastAnswer = end + kLastAnswerWait;
    double firstAnswer = -1;
    double longest = 0;
    std::uint32_t serial = 0;
    while (Clock::now() < end) {
        ++serial;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = serial;  // the "timestamp" the answer gives back
        event.data.data32[2] = window;
        pimask::keeper::SendEvent(connection, window, event);
        xcb_flush(connection);
        const Clock::time_point sent = Clock::now();
        bool answered = false;
        while (!answered && Clock::now() < lastAnswer) {
            const XcbPointer<xcb_generic_event_t> got(xcb_poll_for_event(connection));
            if (!got) {
                if (xcb_connection_has_error(connection) != 0) {
                    std::fputs("ping_watch: the display went away\n", stderr);
                    return 2;
                }
                std::this_thread::sleep_for(1ms);
                continue;
            }
            if ((got->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto answer = pimask::keeper::As<xcb_client_message_event_t>(*got);
            answered = answer.data.data32[0] == ping && answer.data.data32[1] == serial;
        }
        const double waited = Milliseconds(Clock::now() - sent);
        longest = std::max(longest, waited);
        if (answered && firstAnswer < 0) {
            firstAnswer = Milliseconds(Clock::now() - start);
        }
        std::this_thread::sleep_for(20ms);
    }
    std::printf("%.0f %.0f\n", firstAnswer, longest);
    xcb_disconnect(connection);
    return 0;
}
