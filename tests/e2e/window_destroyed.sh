#!/usr/bin/env bash
# Another X client destroys the program's window (xdotool windowclose, as a
# window manager's kill does): the program must then end by itself, with
# status 0, as after a normal close. With a window manager given, it runs
# on the server first and frames the window.
#
# Usage: window_destroyed.sh PATH_TO_PIMASK [WINDOW_MANAGER]
set -euo pipefail

pimask=${1:?usage: window_destroyed.sh PATH_TO_PIMASK [WINDOW_MANAGER]}
window_manager=${2:-}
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

xdotool windowclose "$window" || fail "xdotool could not destroy window $window"
expect_pimask_to_end 10 "after the window was destroyed"

echo "PASS: the destroyed window ended the program with status 0${window_manager:+ (window manager: $window_manager)}"
