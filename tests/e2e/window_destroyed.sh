#!/usr/bin/env bash
# Another X client destroys the program's window (xdotool windowclose, as a
# window manager's kill does): the program must then end by itself, with
# status 0, as after a normal close. Before that, a DestroyNotify that
# another client makes up and sends to the window, while the window is
# still there, must change nothing. With a window manager given, it runs
# on the server first and frames the window.
#
# Usage: window_destroyed.sh PATH_TO_PIMASK SEND_DESTROY_NOTIFY [WINDOW_MANAGER]
set -euo pipefail

usage="usage: window_destroyed.sh PATH_TO_PIMASK SEND_DESTROY_NOTIFY [WINDOW_MANAGER]"
pimask=${1:?$usage}
send_destroy_notify=${2:?$usage}
window_manager=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

start_xvfb "$work" || fail "no X server"
if [ -n "$window_manager" ]; then
    command -v "$window_manager" >/dev/null || fail "window manager '$window_manager' is not installed"
    "$window_manager" >"$work/manager.log" 2>&1 &
    kill_at_exit $!
    # A running window manager names its check window on the root window.
    manager_runs() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
    }
    wait_until 10 manager_runs || fail "$window_manager did not start within 10 s"
fi
start_pimask "$pimask" "$work"
await_pimask_window

# "结果", "复制": the program owns the clipboard, so reading it back needs
# the program's own answer.
line="loadrt hal_pi_gpio dir=0 exclude=0"
click_pimask_controls "$window" 按钮98 按钮109 || fail "clicking in the window failed"
clipboard_holds_line() {
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$line" ]
}
wait_until 10 clipboard_holds_line || fail "the clipboard does not hold '$line' 10 s after 复制"

"$send_destroy_notify" "$window" || fail "could not send the made-up DestroyNotify"
# The program reads its events in order: an answer now comes after it has
# seen the made-up one.
clipboard_holds_line ||
    fail "the program no longer answers for the clipboard after a made-up DestroyNotify"
sleep 0.5
kill -0 "$PIMASK_PID" 2>/dev/null || fail "a made-up DestroyNotify ended the program"
# A window manager may be taken in by it and let go of the frame: only
# without one must the window stay as it was.
if [ -z "$window_manager" ]; then
    pimask_window_id >/dev/null || fail "the window is gone after a made-up DestroyNotify"
fi

xdotool windowclose "$window" || fail "xdotool could not destroy window $window"
expect_pimask_to_end 10 "after the window was destroyed"

echo "PASS: a made-up DestroyNotify changed nothing; the destroyed window ended the program with status 0${window_manager:+ (window manager: $window_manager)}"
