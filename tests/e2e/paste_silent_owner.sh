#!/usr/bin/env bash
# Ctrl+Shift+V while the clipboard belongs to a program that never answers:
# the window must not freeze waiting for it. After the paste the typical
# clicks go on at once, and their line must be on the clipboard within 8 s
# (Qt's own reading of such a clipboard keeps the window frozen about 15 s,
# 5 s for each form of the text it asks for).
#
# Usage: paste_silent_owner.sh PATH_TO_PIMASK PATH_TO_SELECTION_OWNER
set -euo pipefail

usage="usage: paste_silent_owner.sh PATH_TO_PIMASK PATH_TO_SELECTION_OWNER"
pimask=${1:?$usage}
selection_owner=${2:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip

start_xvfb "$work" 1280x800x24 || fail "no X server"
start_pimask "$pimask" "$work"
await_pimask_window

"$selection_owner" --hold CLIPBOARD >"$work/hold" 2>&1 &
kill_at_exit $!
wait_until 10 test -s "$work/hold" || true
[ "$(cat "$work/hold")" = held ] || fail "no silent clipboard owner: $(cat "$work/hold")"

timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool key ctrl+shift+v
click_pimask_controls "$window" "${PIMASK_TYPICAL_CLICKS[@]}" || fail "clicking in the window failed"
copied() {
    [ "$(timeout 1 xclip -o -selection clipboard 2>/dev/null)" = "$PIMASK_TYPICAL_LINE" ]
}
wait_until 8 copied || fail "8 s after Ctrl+Shift+V the window has not copied its line: frozen?"
echo "ok: the window went on after a paste from a silent clipboard owner"
close_pimask_with_esc 10
echo "PASS: a clipboard owner that never answers did not freeze the window"
