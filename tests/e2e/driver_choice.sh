#!/usr/bin/env bash
# The driver choice of the real program, driven as a person would on a
# private X server: for a few plans set by clicks, "hal_gpio", "结果" and
# "复制"; the clipboard must then hold exactly the line that
# `pimask-cli encode --driver hal_gpio` writes for the same plan. First the
# window's own hal_pi_gpio line for a plan, against `pimask-cli encode`.
# With --after-close, the last line must still be on the clipboard once Esc
# has closed the window (the clipboard keeper serves it).
#
# Usage: driver_choice.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI WIDTHxHEIGHT [--after-close]
set -euo pipefail

usage="usage: driver_choice.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI WIDTHxHEIGHT [--after-close]"
pimask=${1:?$usage}
cli=${2:?$usage}
screen=${3:?$usage}
after_close=${4:-}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip

# Plans: the clicks that set them (from the start state), then the tool's
# --out and --in lists ("-" for none).
plans=(
    "按钮16 按钮17 按钮104 按钮103|17,18|22,23"
    "按钮110 按钮113|$(seq -s, 2 27)|-"
    "|-|-"
    "按钮1 按钮13 按钮91 按钮99|2,14|15,27"
)

# tool_line [OPTION...] OUTPUTS INPUTS: the first line of pimask-cli encode.
tool_line() {
    local args=("${@:1:$#-2}") outputs=${*: -2:1} inputs=${*: -1}
    [ "$outputs" = - ] || args+=(--out "$outputs")
    [ "$inputs" = - ] || args+=(--in "$inputs")
    "$cli" encode "${args[@]}" 2>/dev/null | head -n 1
}

clipboard_is_expected() {
    timeout 5 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
        cmp -s "$work/expected" "$work/clipboard"
}

# expect_clipboard LINE WHAT: the clipboard holds exactly LINE within 10 s.
expect_clipboard() {
    printf '%s' "$1" >"$work/expected"
    wait_until 10 clipboard_is_expected ||
        fail "$2: the clipboard holds '$(head -c 200 "$work/clipboard")' instead of '$1'"
}

click() {
    click_pimask_controls "$window" "$@" || fail "clicking in the window failed"
}

start_xvfb "$work" "${screen}x24" || fail "no X server"
start_pimask "$pimask" "$work"
await_pimask_window
# No window manager runs, so the window's geometry is its client area; its
# height gives the factor the window is drawn at.
eval "$(xdotool getwindowgeometry --shell "$window")"
PIMASK_SCALE=$(awk -v h="$HEIGHT" 'BEGIN { printf "%.17g", h / 648 }')

# hal_pi_gpio, chosen explicitly (a Pi 5 starts on hal_gpio): the window's
# own line, from the conversions.
IFS='|' read -r clicks outputs inputs <<<"${plans[0]}"
# shellcheck disable=SC2086  # the clicks are words
click 单选框1 $clicks 按钮53 二到十按钮 按钮54 二到十按钮1 按钮98 按钮109
expected=$(tool_line "$outputs" "$inputs")
expect_clipboard "$expected" "hal_pi_gpio, out $outputs, in $inputs"
echo "ok: hal_pi_gpio: $expected"

for plan in "${plans[@]}"; do
    IFS='|' read -r clicks outputs inputs <<<"$plan"
    # Back to the start state: dir all 0, exclude all 1.
    # shellcheck disable=SC2086
    click 按钮111 按钮112 $clicks 单选框2 按钮98 按钮109
    expected=$(tool_line --driver hal_gpio "$outputs" "$inputs")
    [ -n "$expected" ] || fail "pimask-cli wrote no line for out $outputs, in $inputs"
    expect_clipboard "$expected" "hal_gpio, out $outputs, in $inputs"
    echo "ok: hal_gpio: $expected"
done

close_pimask_with_esc 10
if [ "$after_close" = --after-close ]; then
    expect_clipboard "$expected" "after Esc closed the window"
    echo "ok: the last line is on the clipboard after the close"
fi
echo "PASS on $screen (factor $PIMASK_SCALE)"
