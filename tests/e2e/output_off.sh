#!/usr/bin/env bash
# The X server's only output switched off (xrandr --output ... --off), as
# with a monitor turned off or unplugged: no screen has an area, and the
# window must open centred on the whole desktop, the root window, not off
# it. Once the output is on again, the window is wholly on its screen and
# still works: Esc ends the program with status 0.
#
# Usage: output_off.sh PATH_TO_PIMASK
set -euo pipefail

pimask=${1:?usage: output_off.sh PATH_TO_PIMASK}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"
command -v xrandr >/dev/null || fail "xrandr is missing (scripts/install-deps.sh installs it)"

start_xvfb "$work" 1280x800x24 || fail "no X server"
# Xvfb starts afresh, output on, whenever its last client leaves: one stays.
xprop -root -spy >/dev/null 2>&1 &
kill_at_exit $!
output=$(xrandr | awk '/ connected/ { print $1; exit }')
[ -n "$output" ] || fail "the X server names no output: $(xrandr 2>&1)"

# active_monitors: how many monitors the X server lists as showing a picture.
active_monitors() {
    xrandr --listactivemonitors | sed -n 's/^Monitors: //p'
}

xrandr --output "$output" --off --fb 1280x800 || fail "xrandr could not switch off $output"
[ "$(active_monitors)" = 0 ] || fail "$output is still on: $(xrandr --listactivemonitors)"

start_pimask "$pimask" "$work"
await_pimask_window
# No window manager runs, so the window's geometry is its client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
expected="$(((1280 - WIDTH) / 2)),$(((800 - HEIGHT) / 2))"
[ "$X,$Y" = "$expected" ] ||
    fail "with the output off the ${WIDTH}x${HEIGHT} window is at $X,$Y, not centred on the 1280x800 desktop at $expected"

xrandr --output "$output" --auto || fail "xrandr could not switch $output on again"
[ "$(active_monitors)" = 1 ] || fail "$output did not come back: $(xrandr --listactivemonitors)"
eval "$(xdotool getwindowgeometry --shell "$window")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 800)) ||
    fail "with the output on again the window at $X,$Y, ${WIDTH}x${HEIGHT}, is not wholly on the screen"

close_pimask_with_esc 10
echo "PASS: with the output off the window opened centred on the desktop at $expected; with it on again it was wholly on the screen; Esc ended with status 0"
