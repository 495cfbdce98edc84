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
trap 'stop_pimask_and_xvfb "$work" 2>/dev/null' EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" 1280x800x24
start_pimask "$pimask" "$work"
if ! window=$(wait_for_pimask_window "$PIMASK_PID" 30); then
    echo "pimask showed no window:" >&2
    cat "$work/pimask.log" >&2
    exit 1
fi

sleep 1 # let the first paint finish
mkdir -p docs
import -window "$window" png:docs/window.png
echo "wrote docs/window.png, $(identify -format '%w x %h' docs/window.png) pixels"
