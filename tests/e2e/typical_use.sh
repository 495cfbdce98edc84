#!/usr/bin/env bash
# The typical use of the real program, driven as a person would on a private
# X server: mark GPIO 17 as an output, build the binary and decimal texts of
# both sections, compose the HAL line, copy it, read the clipboard back and
# close the window with Esc.
#
# On a screen smaller than the window's frame (1135 x 681) the window must
# shrink to fit it: the script works out the factor as the program should,
# checks that the whole window is on the screen at its scaled size, and
# clicks the scaled places of the buttons.
#
# Usage: typical_use.sh PATH_TO_PIMASK [WIDTHxHEIGHT]   (default 1280x800)
set -euo pipefail

pimask=${1:?usage: typical_use.sh PATH_TO_PIMASK [WIDTHxHEIGHT]}
screen=${2:-1280x800}
screen_width=${screen%x*}
screen_height=${screen#*x}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

expected_line=$PIMASK_TYPICAL_LINE

# The factor that fits the frame (the client area plus 7 x 33 pixels of
# border and title bar, which do not shrink) into the screen, at most 1.
factor=$(awk -v w="$screen_width" -v h="$screen_height" 'BEGIN {
    f = (w - 7) / 1128; g = (h - 33) / 648
    if (g < f) f = g
    if (w >= 1135 && h >= 681) f = 1
    printf "%.17g", f }')

PIMASK_SCALE=$factor

start_xvfb "$work" "${screen}x24" || fail "no X server"

start_pimask "$pimask" "$work"
await_pimask_window
caption=$(xdotool getwindowname "$window")
[ "$caption" = "$PIMASK_CAPTION" ] || fail "caption is '$caption'"

# No window manager runs, so the window's geometry is its client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
expected_size="$(pimask_scaled 1128)x$(pimask_scaled 648)"
[ "${WIDTH}x${HEIGHT}" = "$expected_size" ] ||
    fail "client area is ${WIDTH}x${HEIGHT} on a $screen screen, expected $expected_size"
((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) ||
    fail "window at $X,$Y, ${WIDTH}x${HEIGHT}, is not wholly on the $screen screen"

click_pimask_controls "$window" "${PIMASK_TYPICAL_CLICKS[@]}" || fail "clicking in the window failed"

# The copy is handled after the click has been delivered: wait until the
# program owns the clipboard.
clipboard="$work/clipboard"
clipboard_filled() {
    timeout 5 xclip -o -selection clipboard >"$clipboard" 2>/dev/null && [ -s "$clipboard" ]
}
wait_until 10 clipboard_filled || fail "the clipboard is still empty 10 s after clicking 复制"
if ! printf '%s' "$expected_line" | cmp -s - "$clipboard"; then
    fail "clipboard holds $(od -An -c "$clipboard" | tr -s ' ') instead of '$expected_line'"
fi

close_pimask_with_esc 10

echo "PASS on $screen (factor $factor): clipboard held '$expected_line'; Esc ended the program with status 0"
