#!/usr/bin/env bash
# "接线图  Wiring" in the real program on the 7-inch panel (800 x 480) and on
# a desktop screen: after `pimask mill.ini` and a click on the button, a
# dialog of that title opens within the screen; its "打印  Print…" opens the
# print dialog, from the printing module found beside the program; Esc
# closes each, and the window goes on, to be closed by Esc in turn.
#
# Usage: wiring_dialog.sh PATH_TO_PIMASK FIXTURES_DIR
set -euo pipefail

usage="usage: wiring_dialog.sh PATH_TO_PIMASK FIXTURES_DIR"
pimask=${1:?$usage}
fixtures=${2:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool

for screen in 800x480 1280x800; do
    start_xvfb "$work" "${screen}x24" || fail "no X server"
    start_pimask "$pimask" "$work" "$fixtures/sheet-mill/mill.ini"
    await_pimask_window
    eval "$(xdotool getwindowgeometry --shell "$window")"
    PIMASK_SCALE=$(awk -v h="$HEIGHT" 'BEGIN { printf "%.17g", h / 648 }')
    xdotool mousemove 0 0
    click_pimask_controls "$window" 按钮116 || fail "$screen: clicking 接线图 failed"
    wait_until 10 wiring_dialog_shown || fail "$screen: no wiring dialog"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    width=${screen%x*} height=${screen#*x}
    ((X >= 0 && Y >= 0 && X + WIDTH <= width && Y + HEIGHT <= height)) ||
        fail "$screen: the dialog lies at ${X},${Y}, ${WIDTH} x ${HEIGHT}, beyond the screen"
    print_from_wiring_dialog "$dialog" || fail "$screen: printing failed (above)"
    timeout 5 xdotool windowfocus --sync "$dialog" || fail "$screen: could not focus the dialog"
    xdotool key Escape
    wait_until 10 wiring_dialog_gone || fail "$screen: Esc leaves the dialog open"
    kill -0 "$PIMASK_PID" 2>/dev/null || fail "$screen: pimask ended with the dialog"
    echo "ok: $screen: the dialog at ${X},${Y}, ${WIDTH} x ${HEIGHT}, its print dialog, closed by Esc"
    close_pimask_with_esc 10
    stop_xvfb
done
