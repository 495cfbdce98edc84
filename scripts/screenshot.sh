#!/usr/bin/env bash
# Shows pimask on a private X server and writes a picture of its window
# (client area; no window manager, so no frame) to docs/window.png.
# Builds the release preset unless the path of a built program is given.
#
# Usage: scripts/screenshot.sh [PATH_TO_PIMASK]
set -euo pipefail
pimask=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh

scripts/install-deps.sh
if [ -z "$pimask" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 8 --target pimask
    pimask=$PWD/build/release/app/pimask
fi

work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; then
        wait "$app_pid" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$work"
}
trap "cleanup 2>/dev/null" EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" 1280x800x24
QT_QPA_PLATFORM=xcb "$pimask" >"$work/pimask.log" 2>&1 &
app_pid=$!
if ! window=$(wait_for_pimask_window "$app_pid" 30); then
    echo "pimask showed no window:" >&2
    cat "$work/pimask.log" >&2
    exit 1
fi

sleep 1 # let the first paint finish
mkdir -p docs
import -window "$window" png:docs/window.png
echo "wrote docs/window.png, $(identify -format '%w x %h' docs/window.png) pixels"
