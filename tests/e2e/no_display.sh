#!/usr/bin/env bash
# Started where no window system answers, the program must write one clear
# line on stderr and end with status 255 (-1), not abort.
#
# Usage: no_display.sh PATH_TO_PIMASK
set -euo pipefail

pimask=${1:?usage: no_display.sh PATH_TO_PIMASK}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0

# expect LINE ENV_ARGS...: runs the program under `env -i` plus ENV_ARGS.
expect() {
    local expected=$1
    shift
    local status=0
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" "$@" \
        timeout 20 "$pimask" >"$work/out" 2>&1 || status=$?
    local output
    output=$(cat "$work/out")
    if [ "$status" -ne 255 ] || [ "$output" != "$expected" ]; then
        echo "FAIL: with $*: status $status (expected 255), output:" >&2
        sed 's/^/    /' "$work/out" >&2
        echo "  expected the one line: $expected" >&2
        failures=$((failures + 1))
    fi
}

# A display number with no server: no socket and no lock file.
display=900
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

expect "pimask: cannot open the display ':$display'" DISPLAY=":$display"
expect "pimask: cannot open a display: DISPLAY is not set"
expect "pimask: cannot connect to the Wayland display 'pimask-none'" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=pimask-none

[ "$failures" -eq 0 ] || exit 1
echo "PASS: no display, an unused display and no Wayland compositor each gave one line and status 255"
