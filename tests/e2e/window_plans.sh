#!/usr/bin/env bash
# The lines of both plans of a configuration, copied from the real program
# on a private X server of the given size, by keys alone: for each
# configuration of the table (tests/ui/fixtures/plans/own-lines.tsv),
# `pimask CONFIG` opens the findings window, where Ctrl+C copies the file's
# plan's own line (one key), and Tab, Down, Ctrl+C copy the fitted plan's,
# which must be `pimask-cli fit`'s first line byte for byte (three keys).
#
# Usage: window_plans.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PLANS_DIR WIDTHxHEIGHT
set -euo pipefail

usage="usage: window_plans.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PLANS_DIR WIDTHxHEIGHT"
pimask=${1:?$usage}
cli=${2:?$usage}
plans=${3:?$usage}
screen=${4:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip

start_xvfb "$work" "${screen}x24" || fail "no X server"

# press_keys WHAT EXPECTED KEY...: the keys, to the findings window, put
# EXPECTED on the clipboard within 10 s.
press_keys() {
    local what=$1 expected=$2
    shift 2
    printf '%s' "nothing copied yet" | xclip -i -selection clipboard
    timeout 5 xdotool windowfocus --sync "$findings" || fail "$what: could not focus the findings window"
    xdotool key --delay 100 "$@"
    copied() {
        timeout 1 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
            [ "$(cat "$work/clipboard")" = "$expected" ]
    }
    wait_until 10 copied ||
        fail "$what: after $# keys ($*) the clipboard holds '$(head -c 300 "$work/clipboard")', not '$expected'"
    echo "ok: $what ($# keys): '$expected'"
}

rows=0
while IFS=$'\t' read -r file own; do
    case $file in '#'* | '') continue ;; esac
    fitted=$("$cli" fit "$plans/$file" 2>/dev/null | head -n 1) || true
    [ -n "$fitted" ] || fail "$file: pimask-cli fit wrote no line"
    start_pimask "$pimask" "$work" "$plans/$file"
    await_pimask_window
    findings_visible() {
        findings=$(xdotool search --onlyvisible --name '^检查结果  Findings$' 2>/dev/null | head -n 1) &&
            [ -n "$findings" ]
    }
    wait_until 10 findings_visible || fail "$file: no findings window"
    press_keys "$file on $screen, the file's plan" "$own" ctrl+c
    press_keys "$file on $screen, the fitted plan" "$fitted" Tab Down ctrl+c
    close_pimask_with_esc 10
    rows=$((rows + 1))
done <"$plans/own-lines.tsv"
[ "$rows" -gt 0 ] || fail "no configuration in $plans/own-lines.tsv"

echo "PASS: both plans' lines of $rows configurations copied on a $screen screen"
