#!/usr/bin/env bash
# On a 1280 x 720 screen, the smallest that holds the window's frame with
# room to spare, the window keeps its own size: its picture must be pixel
# for pixel the one in docs/ (made by scripts/screenshot.sh), but for small
# differences inside the two footer pictures. A change of the window's look
# must come with a new screenshot.
#
# Usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG
set -euo pipefail

pimask=${1:?usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG}
expected=${2:?usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

command -v import >/dev/null && command -v compare >/dev/null ||
    fail "ImageMagick's import and compare are missing (scripts/install-deps.sh installs them)"
[ -s "$expected" ] || fail "no screenshot at $expected"

start_xvfb "$work" 1280x720x24 || fail "no X server"
start_pimask "$pimask" "$work"
await_pimask_window
# hal_pi_gpio chosen by a click, as the picture shows it on any board (a Pi 5
# starts on hal_gpio), and the pointer back at the middle of the screen,
# where the server put it.
click_pimask_controls "$window" 单选框1 || fail "clicking in the window failed"
xdotool mousemove --sync 640 360

# The first paint may follow the mapping: take pictures until two agree.
shot="$work/window.png"
same_as_last_shot() {
    import -window "$window" "png:$shot.new"
    if [ -f "$shot" ] && compare -metric AE "$shot" "$shot.new" null: 2>/dev/null; then
        return 0
    fi
    mv "$shot.new" "$shot"
    return 1
}
sleep 0.3
wait_until --every 0.3 10 same_as_last_shot || fail "the window kept changing for 10 s"

size=$(identify -format '%wx%h' "$shot")
[ "$size" = "1128x648" ] || fail "client area is $size, expected 1128x648"

# The two footer pictures (x, y, width, height) are JPEG renderings of the SVG
# artwork made at build time: another release's SVG renderer and JPEG codec
# (Qt 6.8 on Debian 13) move a few of their pixels by a few levels. Inside
# them each pixel may differ by up to 10 %; everywhere else not at all.
pictures=("8 584 64 64" "1056 576 56 72")
masked() {  # IMAGE OUTPUT: the image with the pictures painted over
    local draw=() x y w h
    for picture in "${pictures[@]}"; do
        read -r x y w h <<<"$picture"
        draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    done
    convert "$1" -fill black "${draw[@]}" "$2"
}
masked "$expected" "$work/expected-masked.png"
masked "$shot" "$work/shot-masked.png"
problem=
if ! differing=$(compare -metric AE "$work/expected-masked.png" "$work/shot-masked.png" null: 2>&1); then
    problem="$differing pixels outside the pictures differ"
fi
for picture in "${pictures[@]}"; do
    read -r x y w h <<<"$picture"
    crop="${w}x$h+$x+$y"
    if ! differing=$(compare -fuzz 10% -metric AE "$expected[$crop]" "$shot[$crop]" null: 2>&1); then
        problem="${problem:+$problem; }$differing pixels of the picture at $x,$y differ by more than 10 %"
    fi
done
if [ -n "$problem" ]; then
    kept=$(mktemp --tmpdir pimask-window-XXXXXX.png)
    cp "$shot" "$kept"
    fail "$problem from $expected (this run's picture: $kept)"
fi
echo "PASS: the window is pixel for pixel $expected, its pictures within 10 %"
