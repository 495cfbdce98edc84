#!/usr/bin/env bash
# The window's frame, as seen on screen, is centred on a 1920x1080 screen:
# under openbox on a private X server (the frame from _NET_FRAME_EXTENTS),
# and, where the release has it (Debian 13), under labwc on XWayland, whose
# frame no X program can see: there it is found in a screenshot of the
# compositor's output. Within 2 px.
#
# Usage: frame_centred.sh PIMASK
set -euo pipefail

pimask_built=${1:?usage: frame_centred.sh PIMASK}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/frame.sh"
source "$here/../../scripts/lib/apt.sh"

desktops=(openbox)
[ "$(debian_codename)" = bookworm ] || desktops+=(labwc)
echo "desktops on $(debian_codename): ${desktops[*]}"

# expect_centred WHERE X Y WIDTH HEIGHT: the frame's rectangle.
expect_centred() {
    local where=$1 x=$2 y=$3 width=$4 height=$5
    local off_x=$((x - (1920 - width) / 2)) off_y=$((y - (1080 - height) / 2))
    ((off_x >= -2 && off_x <= 2 && off_y >= -2 && off_y <= 2)) ||
        fail "$where: the frame ${width}x$height+$x+$y is $off_x, $off_y px off the centre"
    echo "ok: $where: the frame ${width}x$height+$x+$y is centred ($off_x, $off_y px)"
}

# --- openbox on Xvfb ---------------------------------------------------------
require_tools Xvfb openbox xprop xwininfo
start_xvfb "$work" 1920x1080x24 || fail "no X server"
openbox >"$work/openbox.log" 2>&1 &
kill_at_exit $!
manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
wait_until 10 manager_runs || fail "openbox did not start within 10 s"
start_pimask "$pimask_built" "$work"
await_pimask_window
# frame_extents, for wait_until: sets left, right, top and bottom.
frame_extents() {
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "${bottom:-}" ]
}
wait_until 5 frame_extents || fail "openbox set no _NET_FRAME_EXTENTS on the window"
geometry=$(xwininfo -id "$window")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
expect_centred openbox $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
close_pimask_with_esc 10
stop_xvfb

# --- labwc -------------------------------------------------------------------
if [[ " ${desktops[*]} " == *" labwc "* ]]; then
    source "$here/lib/compositor.sh"
    require_tools labwc Xwayland xprop wlr-randr grim convert wtype setpriv
    install_for_user "$pimask_built"
    start_compositor labwc
    "${as_user_prefix[@]}" env -u QT_QPA_PLATFORM "$pimask" >"$work/pimask.log" 2>&1 &
    PIMASK_PID=$!
    await_pimask_window
    sleep 0.5
    as_user grim "$XDG_RUNTIME_DIR/screen.png" || fail "grim took no screenshot of labwc's output"
    # Everything but the frame is the black background; the pointer, drawn
    # in the top left corner, is painted over first.
    read -r width height x y < <(convert "$XDG_RUNTIME_DIR/screen.png" -fill black \
        -draw 'rectangle 0,0 150,150' -trim -format '%w %h %X %Y\n' info:)
    expect_centred labwc "${x#+}" "${y#+}" "$width" "$height"
    xdotool key Escape
    expect_pimask_to_end 10 "after Esc"
    stop_compositor
fi

echo "PASS: the frame is centred on ${desktops[*]}"
