#!/usr/bin/env bash
# On a 1280 x 720 screen, the smallest that holds the window's frame with
# room to spare, the window keeps its own size: its picture must be pixel
# for pixel the one in docs/ (made by scripts/screenshot.sh). A change of
# the window's look must come with a new screenshot.
#
# Usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG
set -euo pipefail

pimask=${1:?usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG}
expected=${2:?usage: same_as_screenshot.sh PATH_TO_PIMASK PATH_TO_WINDOW_PNG}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"

command -v import >/dev/null && command -v compare >/dev/null ||
    fail "ImageMagick's import and compare are missing (scripts/install-deps.sh installs them)"
[ -s "$expected" ] || fail "no screenshot at $expected"

start_xvfb "$work" 1280x720x24 || fail "no X server"
start_pimask "$pimask" "$work"
await_pimask_window

# The first paint may follow the mapping: take pictures until two agree.
shot="$work/window.png"
for ((tries = 0; ; tries++)); do
    sleep 0.3
    import -window "$window" "png:$shot.new"
    if [ -f "$shot" ] && compare -metric AE "$shot" "$shot.new" null: 2>/dev/null; then
        break
    fi
    mv "$shot.new" "$shot"
    ((tries < 30)) || fail "the window kept changing for 10 s"
done

size=$(identify -format '%wx%h' "$shot")
[ "$size" = "1128x648" ] || fail "client area is $size, expected 1128x648"
if ! differing=$(compare -metric AE "$expected" "$shot" "$work/difference.png" 2>&1); then
    kept=$(mktemp --tmpdir pimask-window-XXXXXX.png)
    cp "$shot" "$kept"
    fail "$differing pixels differ from $expected (this run's picture: $kept)"
fi
echo "PASS: the window is pixel for pixel $expected"
