# The frame the end-to-end tests in tests/e2e/ and the package test share.
# Sourced, not run, right after `set -euo pipefail`: it sources the private
# X server's helpers (scripts/lib/xvfb.sh, with wait_until) and the window's
# controls (window_controls.sh), makes the scratch directory $work, sets the
# traps that clean up on any exit, and defines fail, require_tools,
# kill_at_exit, await_pimask_window, expect_pimask_to_end, now_ms and
# close_pimask_with_esc.

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_controls.sh"

work=$(mktemp -d)

# Each xdotool call is bounded: on a display whose server never answers (an
# XWayland that could not start) it would wait for ever, past any wait_until.
xdotool() { timeout 20 xdotool "$@"; }

# Processes a test starts beside pimask and the X server (a window manager,
# a compositor, a session bus), ended on exit before those two.
e2e_extra_pids=()

# kill_at_exit PID
kill_at_exit() {
    e2e_extra_pids+=("$1")
}

e2e_cleanup() {
    local pid
    for pid in "${e2e_extra_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    stop_pimask_and_xvfb "$work"
}
trap "e2e_cleanup 2>/dev/null" EXIT
trap 'exit 130' INT TERM

# How much of pimask's output a failure shows; empty: all of it.
e2e_log_bytes=

# fail MESSAGE: ends the test, showing MESSAGE and what pimask wrote.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/pimask.log" ]; then
        if [ -n "$e2e_log_bytes" ]; then
            head -c "$e2e_log_bytes" "$work/pimask.log"
        else
            cat "$work/pimask.log"
        fi | sed 's/^/pimask: /' >&2
    fi
    # A program that cannot reach its display: say whether the server is
    # gone, or, where it still runs, whether a client reaches it now.
    if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "the X server on ${DISPLAY:-no display} has ended; it wrote:" >&2
        sed 's/^/Xvfb: /' "$work/xvfb.log" >&2 2>/dev/null || true
    elif [ -n "$XVFB_PID" ] && grep -q "cannot open the display" "$work/pimask.log" 2>/dev/null; then
        if timeout 5 xdpyinfo >/dev/null 2>&1; then
            echo "the X server on $DISPLAY still runs and xdpyinfo reaches it now; it wrote:" >&2
        else
            echo "the X server on $DISPLAY still runs, but xdpyinfo cannot reach it either; it wrote:" >&2
        fi
        sed 's/^/Xvfb: /' "$work/xvfb.log" >&2 2>/dev/null || true
    fi
    exit 1
}

# require_tools TOOL...: fails naming the first one missing.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is missing (scripts/install-deps.sh installs it)"
    done
}

# await_pimask_window: sets window to the id of the window of the pimask
# started last, or fails after 30 s or as soon as the program ends.
await_pimask_window() {
    window=$(wait_for_pimask_window "$PIMASK_PID" 30) ||
        fail "no window captioned '$PIMASK_CAPTION' (program ended, or 30 s passed)"
}

# expect_pimask_to_end SECONDS AFTER_WHAT: pimask must end by itself within
# SECONDS, with status 0. One still running then is ended, and fails.
expect_pimask_to_end() {
    local seconds=$1 what=$2 status=0
    timeout "$seconds" tail -s 0.02 --pid="$PIMASK_PID" -f /dev/null ||
        kill "$PIMASK_PID" 2>/dev/null || true
    wait "$PIMASK_PID" || status=$?
    PIMASK_PID=
    [ "$status" -eq 0 ] ||
        fail "exit status $status $what (143: still running $seconds s later)"
}

# now_ms: milliseconds since the epoch.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# close_pimask_with_esc SECONDS: Esc closes the window wherever the focus
# is; the program must then end within SECONDS, with status 0. Sets
# closed_after_ms to the time from the key to the end.
close_pimask_with_esc() {
    timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
    local started
    started=$(now_ms)
    xdotool key Escape
    expect_pimask_to_end "$1" "after Esc"
    closed_after_ms=$(($(now_ms) - started))
}
