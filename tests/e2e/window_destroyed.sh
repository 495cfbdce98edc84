#!/usr/bin/env bash
# Another X client destroys the program's window (xdotool windowclose, as a
# window manager's kill does): the program must then end by itself, with
# status 0, as after a normal close.
#
# Usage: window_destroyed.sh PATH_TO_PIMASK
set -euo pipefail

pimask=${1:?usage: window_destroyed.sh PATH_TO_PIMASK}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
watchdog_pid=
cleanup() {
    if [ -n "$watchdog_pid" ]; then
        kill "$watchdog_pid" 2>/dev/null || true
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

echo "PASS: the destroyed window ended the program with status 0"
