#!/usr/bin/env bash
# The clipboard keeper serving a text large enough to go out in INCR
# pieces, to a requestor that starts transfers and never reads them. As
# many as the keeper holds at most are all still there; one more, and the
# transfer idle the longest is dropped: abandoned requests cannot make the
# keeper grow without end. Then a transfer under way while another program
# copies is still finished.
#
# Usage: keeper_transfers.sh KEEPER INCR_REQUESTOR SELECTION_OWNER
set -euo pipefail

usage="usage: keeper_transfers.sh KEEPER INCR_REQUESTOR SELECTION_OWNER"
keeper=${1:?$usage}
incr_requestor=${2:?$usage}
selection_owner=${3:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

# The most the keeper holds, as its source says.
most=$(sed -n 's/.*kMostTransfers = \([0-9][0-9]*\);.*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../keeper/incr_transfers.h")
[ -n "$most" ] || fail "keeper/incr_transfers.h names no kMostTransfers"

start_xvfb "$work" || fail "no X server"
# A megabyte: far more than one property takes.
head -c $((1 << 20)) /dev/zero | tr '\0' '7' >"$work/text"

# The keeper takes the clipboard over from its owner, as from pimask.
printf 'copied first' | xclip -i -selection clipboard >/dev/null 2>&1
owner=$("$selection_owner" CLIPBOARD)
[ "$owner" != none ] || fail "xclip did not take the clipboard"
"$keeper" "$owner" <"$work/text" >"$work/keeper.out" 2>"$work/keeper.err" &
keeper_pid=$!
kill_at_exit "$keeper_pid"
for ((tries = 0; tries < 100; tries++)); do
    [ "$(cat "$work/keeper.out")" = 1 ] && break
    sleep 0.1
done
[ "$(cat "$work/keeper.out")" = 1 ] || fail "the keeper did not take the clipboard: $(cat "$work/keeper.err")"

expect() {  # COUNT RESULT
    local got
    got=$(timeout 30 "$incr_requestor" "$1") || fail "incr_requestor $1 failed: $got"
    [ "$got" = "$2" ] || fail "with $1 transfers left at their start: '$got', expected '$2'"
}
expect "$most" "first held"
expect "$((most + 1))" "first dropped"
[ "$(timeout 10 xclip -o -selection clipboard | wc -c)" -eq $((1 << 20)) ] ||
    fail "the keeper no longer serves the whole text"

# A transfer under way while another program copies: its reader pauses
# after the first piece until the copy is made, and still gets every byte;
# then the keeper ends.
"$incr_requestor" --pause-at "$work/go" >"$work/slow.out" 2>"$work/slow.err" &
slow_pid=$!
kill_at_exit "$slow_pid"
wait_until --while-running "$slow_pid" 20 grep -qx 'under way' "$work/slow.out" ||
    fail "the slow transfer did not start: $(cat "$work/slow.err")"
printf 'copied meanwhile' | xclip -i -selection clipboard >/dev/null 2>&1
copied() { [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "copied meanwhile" ]; }
wait_until 10 copied || fail "the other program's copy did not reach the clipboard"
touch "$work/go"
wait "$slow_pid" || fail "the transfer under way when another program copied failed: $(cat "$work/slow.err")"
got=$(tail -n 1 "$work/slow.out")
[ "$got" -eq $((1 << 20)) ] ||
    fail "the transfer under way when another program copied got $got of $((1 << 20)) bytes"
keeper_ended() { [ ! -e "/proc/$keeper_pid" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$keeper_pid/stat"; }
wait_until 40 keeper_ended || fail "the keeper still runs after its last transfer ended"

echo "PASS: the keeper held $most abandoned transfers, dropped the idlest one at $((most + 1)), still serves the text, and finished a transfer under way when another program copied"
