#!/usr/bin/env bash
# The lines the real window copies with hal_gpio chosen, for a few plans set
# by clicks on a private X server, written one a row as "OUT|IN|LINE" (OUT
# and IN as pimask-cli encode takes them, "-" for none), for the test that
# loads them in the real driver (tests/drivers/real_hal_gpio.sh).
#
# Usage: window_gpio_lines.sh PATH_TO_PIMASK OUTPUT_FILE
set -euo pipefail

usage="usage: window_gpio_lines.sh PATH_TO_PIMASK OUTPUT_FILE"
pimask=${1:?$usage}
output=${2:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip

# The clicks that set each plan from the start state, then its lists.
plans=(
    "按钮16 按钮17 按钮104 按钮103|17,18|22,23"
    "按钮110 按钮113|$(seq -s, 2 27)|-"
    "按钮1 按钮13 按钮91 按钮99|2,14|15,27"
    "按钮113|-|$(seq -s, 2 27)"
)

clipboard_has_line() {
    timeout 5 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
        grep -q '^loadrt hal_gpio' "$work/clipboard" && ! cmp -s "$work/clipboard" "$work/previous"
}

start_xvfb "$work" "1280x800x24" || fail "no X server"
start_pimask "$pimask" "$work"
await_pimask_window
: >"$work/previous"
: >"$output"
for plan in "${plans[@]}"; do
    IFS='|' read -r clicks outputs inputs <<<"$plan"
    # Back to the start state (dir all 0, exclude all 1), the plan's clicks,
    # hal_gpio, result, copy.
    # shellcheck disable=SC2086  # the clicks are words
    click_pimask_controls "$window" 按钮111 按钮112 $clicks 单选框2 按钮98 按钮109 ||
        fail "clicking in the window failed"
    wait_until 10 clipboard_has_line ||
        fail "no new hal_gpio line on the clipboard for out $outputs, in $inputs"
    echo "$outputs|$inputs|$(cat "$work/clipboard")" >>"$output"
    cp "$work/clipboard" "$work/previous"
done
close_pimask_with_esc 10
