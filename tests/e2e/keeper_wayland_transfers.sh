#!/usr/bin/env bash
# The native Wayland keeper serving a megabyte inside headless sway, at a
# desktop's usual limit of 1,024 descriptors. First 1,100 pastes that never
# read (one program asks for them all and keeps every pipe): the keeper
# still runs, serves a new paste whole, and lets go of the stalled ones once
# they have been idle for its timeout. Then a paste whose reader is slow
# while another program copies: that paste still gets every byte, and the
# keeper ends afterwards.
#
# As root, sway and its clients run as the user nobody (lib/compositor.sh).
# Usage: keeper_wayland_transfers.sh KEEPER STALLED_PASTER
set -euo pipefail

usage="usage: keeper_wayland_transfers.sh KEEPER STALLED_PASTER"
keeper_built=${1:?$usage}
paster_built=${2:?$usage}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/frame.sh"
source "$here/lib/compositor.sh"
require_tools sway wl-copy wl-paste setpriv
stalled=1100
limit=1024

chmod 755 "$work"
install -D -m 755 "$keeper_built" "$work/bin/pimask-clipboard-keeper"
install -D -m 755 "$paster_built" "$work/bin/stalled_paster"
mkdir -m 0777 "$work/marks"
text_bytes=$((1 << 20))
head -c "$text_bytes" /dev/zero | tr '\0' '7' >"$work/text"
start_compositor sway

# The keeper under the limit, as pimask starts it (the text on its input).
(
    ulimit -n "$limit"
    exec "${as_user_prefix[@]}" "$work/bin/pimask-clipboard-keeper" --wayland
) <"$work/text" >"$work/keeper.out" 2>"$work/keeper.err" &
keeper_pid=$!
kill_at_exit "$keeper_pid"
keeper_took() { [ "$(cat "$work/keeper.out")" = 1 ]; }
wait_until 10 keeper_took || fail "the keeper did not take the clipboard: $(cat "$work/keeper.err")"

keeper_runs() {
    [ -e "/proc/$keeper_pid" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$keeper_pid/stat"
}
keeper_pipes() {
    find "/proc/$keeper_pid/fd" -lname 'pipe:*' 2>/dev/null | wc -l
}
pasted_whole() {  # FILE
    [ "$(wc -c <"$1")" -eq "$text_bytes" ] && ! tr -d 7 <"$1" | grep -q .
}

# The stalled pastes, held until the paster's input ends.
mkfifo "$work/hold"
exec 7<>"$work/hold"
(
    ulimit -n $((stalled + 64))
    exec "${as_user_prefix[@]}" "$work/bin/stalled_paster" "$stalled"
) <"$work/hold" >"$work/paster.out" 2>"$work/paster.err" 7>&- &
paster_pid=$!
kill_at_exit "$paster_pid"
all_asked() { [ "$(cat "$work/paster.out")" = "$stalled" ]; }
wait_until --while-running "$paster_pid" 120 all_asked ||
    fail "the paster did not ask for its $stalled pastes: $(cat "$work/paster.err")"
keeper_runs || fail "the keeper ended after $stalled stalled pastes: $(cat "$work/keeper.err")"
as_user timeout 20 wl-paste -n >"$work/new-paste" || fail "a new paste failed after $stalled stalled ones"
pasted_whole "$work/new-paste" ||
    fail "a new paste after $stalled stalled ones got $(wc -c <"$work/new-paste") bytes, not the text"
held=$(keeper_pipes)
few_pipes() { [ "$(keeper_pipes)" -eq 0 ]; }
wait_until 60 few_pipes || fail "the keeper still holds $(keeper_pipes) stalled pastes a minute on"
exec 7>&-
wait "$paster_pid" || fail "the paster failed: $(cat "$work/paster.err")"
echo "ok: $stalled stalled pastes at $limit descriptors: the keeper held $held of them then, served a new paste whole and let go of the stalled ones"

# A slow reader: it takes nothing until told to, so the paste is under way
# when another program copies.
as_user sh -c "wl-paste -n | { while [ ! -e '$work/marks/go' ]; do sleep 0.05; done; cat; }" \
    >"$work/slow-paste" 2>"$work/slow-paste.err" &
slow_pid=$!
under_way() { [ "$(keeper_pipes)" -ge 1 ]; }
wait_until 20 under_way || fail "the slow paste never started"
as_user wl-copy "copied meanwhile"
copied() { [ "$(as_user timeout 10 wl-paste -n 2>/dev/null)" = "copied meanwhile" ]; }
wait_until 10 copied || fail "the other program's copy did not reach the clipboard"
touch "$work/marks/go"
wait "$slow_pid" || fail "the slow paste failed: $(cat "$work/slow-paste.err")"
pasted_whole "$work/slow-paste" ||
    fail "the paste under way when another program copied got $(wc -c <"$work/slow-paste") of $text_bytes bytes"
keeper_ended() { ! keeper_runs; }
wait_until 40 keeper_ended || fail "the keeper still runs after its last paste ended"
stop_compositor
echo "PASS: stalled pastes survived, and a paste under way finished whole after another program copied"
