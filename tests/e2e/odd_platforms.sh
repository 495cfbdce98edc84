#!/usr/bin/env bash
# Platforms that Qt starts, but on which the window could never be seen: a
# framebuffer that is not there, a Vulkan-only display, a scale factor of 0
# on a working X server. Each must end at once with one clear line on stderr
# and status 255 (-1), not abort or run for ever. A platform name that holds
# control characters is shown escaped.
#
# Usage: odd_platforms.sh PATH_TO_PIMASK
set -euo pipefail

pimask=${1:?usage: odd_platforms.sh PATH_TO_PIMASK}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

start_xvfb "$work" || fail "no X server"
failures=0

# expect LINE ENV_ARGS...: runs the program under `env -i` plus ENV_ARGS,
# with the private X server as its display.
expect() {
    local expected=$1
    shift
    local status=0
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" DISPLAY="$DISPLAY" "$@" \
        timeout 20 "$pimask" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne 255 ] || [ "$(cat "$work/out")" != "$expected" ]; then
        echo "FAIL: with $(printf '%q ' "$@"): status $status (expected 255; 124: still running 20 s later), output:" >&2
        sed 's/^/    /' "$work/out" | cat -A >&2
        echo "  expected the one line: $expected" >&2
        failures=$((failures + 1))
    fi
}

expect "pimask: cannot start the Qt platform plugin 'linuxfb': it found no screen" \
    QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0
expect "pimask: cannot start the Qt platform plugin 'vkkhrdisplay': it shows only Vulkan surfaces, not windows like this one" \
    QT_QPA_PLATFORM=vkkhrdisplay
for factor in 0 -2 nan; do
    expect "pimask: cannot start: QT_SCALE_FACTOR is '$factor', not a positive number" \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$factor"
done
# Escape, "[2J" (clear the screen), a right-to-left override.
expect "pimask: cannot start: the Qt platform plugin 'x\\e[2J\\u202ey' is not installed" \
    QT_QPA_PLATFORM="$(printf 'x\033[2J\342\200\256y')" LC_ALL=C.UTF-8

[ "$failures" -eq 0 ] || exit 1
echo "PASS: a missing framebuffer, a Vulkan-only display, scale factors 0, -2 and NaN and an escaped platform name each gave one line and status 255"
