#!/usr/bin/env bash
# fit --in-place ended by SIGINT, SIGTERM or SIGHUP at a random moment of
# rewriting a large private (0600) file: afterwards the file is either as it
# was or fitted, still 0600, and no hidden copy is left beside it; while it
# runs, its copy is never readable by others. And one ended by SIGPIPE, its
# output's reader gone, leaves the file as it was.
# Usage: signals.sh PIMASK_CLI [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rounds=${2:-30}
# Job control, so that the fits started in the background take SIGINT.
set -m
umask 022

# Large enough that writing the new file takes a good part of the run.
write_mill "$work/original.hal"
head -c 20000000 /dev/zero | tr '\0' '#' | fold -w 99 >>"$work/original.hal"
echo >>"$work/original.hal"
chmod 0600 "$work/original.hal"
cp -p "$work/original.hal" "$work/fitted.hal"
"$cli" fit --in-place "$work/fitted.hal" >/dev/null

# How long one fit takes here, to spread the signals over it.
cp -p "$work/original.hal" "$work/m.hal"
start=$(now_ns)
"$cli" fit --in-place "$work/m.hal" >/dev/null
span_ms=$((($(now_ns) - start) / 1000000 + 1))

# Every copy seen beside the file that others could read.
watch_copies() {
    while :; do
        # A copy removed while find looks at it makes find fail: go on.
        find "$work" -maxdepth 1 -name '.m.hal.pimask-*' -perm /077 >>"$work/open-copies" 2>/dev/null ||
            true
    done
}
watch_copies &
watcher=$!
trap 'kill "$watcher" 2>/dev/null || true; rm -rf "$work"' EXIT

signals=(INT TERM HUP)
for ((round = 1; round <= rounds; round++)); do
    cp -p "$work/original.hal" "$work/m.hal"
    signal=${signals[RANDOM % 3]}
    delay_ms=$((RANDOM % span_ms))
    "$cli" fit --in-place "$work/m.hal" >/dev/null 2>"$work/err" &
    fit=$!
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    kill -s "$signal" "$fit" 2>/dev/null || true
    status=0
    wait "$fit" || status=$?
    when="after SIG$signal ${delay_ms} ms in (round $round, status $status)"
    expect_no_temporary "$work" "$when"
    expect_file "$work/m.hal" "$when" "$work/original.hal" "$work/fitted.hal"
    [ "$(stat -c %a "$work/m.hal")" = 600 ] || fail "m.hal is $(stat -c %a "$work/m.hal") $when"
done
# Standard output, written while the new file waits beside the old one, is
# a pipe whose reader has gone: SIGPIPE ends the fit, and takes the new file.
cp -p "$work/original.hal" "$work/m.hal"
sh -c 'sleep 0.2; exec "$0" "$@"' "$cli" fit --in-place "$work/m.hal" 2>"$work/err" | true || true
expect_no_temporary "$work" "after standard output's reader had gone"
cmp -s "$work/m.hal" "$work/original.hal" || fail "the fit whose output went nowhere changed the file"

kill "$watcher" || fail "the watch for readable copies ended early"
wait "$watcher" 2>/dev/null || true
[ ! -s "$work/open-copies" ] ||
    fail "copies readable by others: $(sort -u "$work/open-copies" | head -n 3)"
echo "$rounds fits ended by signals: each file whole and private, no copy left"
