// pimask-clipboard-keeper: keeps the line that pimask copied on the
// clipboard after pimask's window has closed, for as long as no other
// program copies something.
//
// pimask starts it as its window closes, with a socket as standard input
// and output and one argument: on X11 the id of the window that owns the
// clipboard, on native Wayland "--wayland" (the compositor's data-control
// protocol). The text arrives on standard input, and once the keeper owns
// the clipboard it answers with the byte '1'. Then it lets go of
// everything pimask gave it and serves the text until another program
// takes the clipboard or the display goes away. It has no window on screen
// and writes no files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "keeper/clipboard_server.h"
#include "keeper/data_control_server.h"

namespace {

std::optional<xcb_window_t> ParseWindow(const char* text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0 || value > 0xFFFFFFFFUL) {
        return std::nullopt;
    }
    return static_cast<xcb_window_t>(value);
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return text;
        } else if (errno != EINTR) {
            throw std::runtime_error("cannot read the text to keep");
        }
    }
}

// From here on the keeper belongs to no terminal, no working directory and
// no pipe of the program that started it: closing a terminal or a pipe's
// reader waiting for its end never waits for the keeper.
void LetGoOfStarter() {
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        close(nothing);
    }
}

// Takes the clipboard over, answers pimask, serves: the exit status.
template <typename Server>
int Keep(Server& server, auto&&... takeOverArguments) {
    if (!server.TakeOver(takeOverArguments...)) {
        return 1;  // another program copied in the meantime: nothing to keep
    }
    const char taken = '1';
    if (write(STDOUT_FILENO, &taken, 1) != 1) {
        return 1;  // pimask is gone, and with it the window that was the owner
    }
    LetGoOfStarter();
    server.Serve();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    const bool wayland = arguments.size() == 2 && std::string_view(arguments[1]) == "--wayland";
    const std::optional<xcb_window_t> owner =
        arguments.size() == 2 && !wayland ? ParseWindow(arguments[1]) : std::nullopt;
    if (!owner && !wayland) {
        std::fputs(
            "usage: pimask-clipboard-keeper WINDOW < TEXT\n"
            "       pimask-clipboard-keeper --wayland < TEXT\n"
            "Started by pimask as it ends; not meant to be run by hand.\n",
            stderr);
        return 2;
    }
    // Its own session: the terminal's hang-up and Ctrl+C never reach it.
    setsid();
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);  // a vanished X server shows as a broken connection
    if (chdir("/") != 0) {
        return 1;
    }
    close_range(3, ~0U, 0);

    try {
        if (wayland) {
            pimask::keeper::DataControlServer server(ReadAll(STDIN_FILENO));
            return Keep(server);
        }
        pimask::keeper::ClipboardServer server(ReadAll(STDIN_FILENO));
        return Keep(server, *owner);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pimask-clipboard-keeper: %s\n", error.what());
        return 1;
    }
}
