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
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
watchdog_pid=
manager_pid=
cleanup() {
    if [ -n "$watchdog_pid" ]; then
        kill "$watchdog_pid" 2>/dev/null || true
    fi
    if [ -n "$manager_pid" ]; then
        kill "$manager_pid" 2>/dev/null || true
    fi
    stop_pimask_and_xvfb "$work"
}
trap "cleanup 2>/dev/null" EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/pimask.log" ]; then
        sed 's/^/pimask: /' "$work/pimask.log" >&2
    fi
    exit 1
}

start_xvfb "$work" || fail "no X server"
if [ -n "$window_manager" ]; then
    command -v "$window_manager" >/dev/null || fail "window manager '$window_manager' is not installed"
    "$window_manager" >"$work/manager.log" 2>&1 &
    manager_pid=$!
    # A running window manager names its check window on the root window.
    for ((tries = 0; ; tries++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        ((tries < 100)) || fail "$window_manager did not start within 10 s"
        sleep 0.1
    done
fi
start_pimask "$pimask" "$work"
window=$(wait_for_pimask_window "$PIMASK_PID" 30) ||
    fail "no window captioned '$PIMASK_CAPTION' (program ended, or 30 s passed)"

xdotool windowclose "$window" || fail "xdotool could not destroy window $window"
(sleep 10 && kill "$PIMASK_PID") >/dev/null 2>&1 &
watchdog_pid=$!
status=0
wait "$PIMASK_PID" || status=$?
PIMASK_PID=
[ "$status" -eq 0 ] || fail "exit status $status after the window was destroyed (143: still running 10 s later)"

echo "PASS: the destroyed window ended the program with status 0${window_manager:+ (window manager: $window_manager)}"
