#!/usr/bin/env bash
# A 10 MiB paste into the dir decimal box of the real program, optionally
# under a limit on its address space, then "结果" and "复制": the window must
# keep working, the clipboard must get the whole HAL line, and Esc must end
# the program with status 0.
#
# Usage: long_paste.sh PATH_TO_PIMASK [ADDRESS_SPACE_LIMIT_KIB]
set -euo pipefail

pimask=${1:?usage: long_paste.sh PATH_TO_PIMASK [ADDRESS_SPACE_LIMIT_KIB]}
limit=${2:-unlimited}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"
# Qt's complaints about the long text can fill the log: a failure shows its start.
e2e_log_bytes=2000

start_xvfb "$work" || fail "no X server"
(ulimit -v "$limit" && exec env QT_QPA_PLATFORM=xcb "$pimask") >"$work/pimask.log" 2>&1 &
PIMASK_PID=$!
await_pimask_window

pasted_bytes=$((10 << 20))
head -c "$pasted_bytes" /dev/zero | tr '\0' '7' >"$work/pasted"
xclip -selection clipboard -i "$work/pasted"

# The dir decimal box, then "结果" and "复制".
click_pimask_controls "$window" 十进制编辑框 || fail "clicking in the window failed"
xdotool key --window "$window" ctrl+a ctrl+v
click_pimask_controls "$window" "${PIMASK_COPY_CLICKS[@]}" || fail "clicking in the window failed"

# The line is "loadrt hal_pi_gpio dir=", the pasted text, " exclude=0".
expected_bytes=$((23 + pasted_bytes + 10))
bytes=0
clipboard_whole() {
    bytes=$(timeout 20 xclip -o -selection clipboard 2>/dev/null | wc -c) || bytes=0
    [ "$bytes" -eq "$expected_bytes" ]
}
if ! wait_until --every 0.5 --while-running "$PIMASK_PID" 60 clipboard_whole; then
    kill -0 "$PIMASK_PID" 2>/dev/null || fail "the program ended after the paste"
    fail "the clipboard holds $bytes bytes, not $expected_bytes, 60 s after the copy"
fi
head_of_line=$(timeout 20 xclip -o -selection clipboard | head -c 30) || true  # head closes the pipe early
[ "$head_of_line" = "loadrt hal_pi_gpio dir=7777777" ] || fail "the clipboard starts '$head_of_line'"

# Qt reports memory it could not get for drawing only on stderr, and goes on
# drawing blank boxes.
if grep -qi "alloc" "$work/pimask.log"; then
    fail "the program could not get memory while it drew the long text"
fi

close_pimask_with_esc 20

echo "PASS: a 10 MiB paste (address space limit: $limit KiB) reached the clipboard whole; Esc ended with status 0"
