#!/usr/bin/env bash
# check on inputs built to exhaust it ends quickly and within a memory cap,
# with a clear word: a file that never ends (/dev/zero, a pipe that goes
# on), [SECTION]KEY references to a megabyte INI value in every line of a
# 400 KB file, and 16 files that each source the next four times. The caps
# are limits (the test fails when one is hit), not measurements.
# Usage: bombs.sh PIMASK_CLI SANITIZED   (SANITIZED: 1 for an ASan build,
# whose shadow memory rules out an address-space limit: it caps the
# resident memory instead)
set -euo pipefail
source "$(dirname "$0")/../frame.sh"
sanitized=$2
cap_mb=1024
if [ "$sanitized" = 1 ]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$cap_mb
fi

# capped NAME COMMAND...: runs the command under the caps, its status in
# $status, its output in NAME.out and NAME.err.
capped() {
    local name=$1
    shift
    status=0
    (
        [ "$sanitized" = 1 ] || ulimit -v $((cap_mb * 1024))
        exec timeout -s KILL 120 "$@"
    ) >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" -ne 137 ] || fail "$name: killed by the 120 s cap"
}

# expect_refused NAME WORDS: status 2, nothing on stdout, one line on stderr
# that holds WORDS.
expect_refused() {
    [ "$status" -eq 2 ] || fail "$1: status $status, not 2: $(head -c 300 "$work/$1.err")"
    [ ! -s "$work/$1.out" ] || fail "$1: printed $(head -c 300 "$work/$1.out")"
    [ "$(wc -l <"$work/$1.err")" -eq 1 ] || fail "$1: more than one line on stderr: $(head -c 300 "$work/$1.err")"
    grep -qF -- "$2" "$work/$1.err" || fail "$1: stderr does not say '$2': $(cat "$work/$1.err")"
}

capped zero "$cli" check /dev/zero
expect_refused zero "/dev/zero"
capped pipe "$cli" check <(yes 'net a b')
expect_refused pipe "/dev/fd/"

# Every line of a 400 KB file refers to a megabyte INI value: halcmd's
# line buffer takes none of them ("Line too long.").
{
    echo '[HAL]'
    echo 'HALFILE = refs.hal'
    printf '[A]\nB = '
    head -c 1000000 /dev/zero | tr '\0' 'v'
    echo
} >"$work/refs.ini"
head -c 400000 < <(yes 'setp a [A]B') >"$work/refs.hal"
capped refs "$cli" check "$work/refs.ini"
case $status in 0 | 1) ;; *) fail "refs: status $status: $(head -c 300 "$work/refs.err")" ;; esac
grep -qF 'Line too long.' "$work/refs.out" || fail "refs: no 'Line too long.': $(head -c 300 "$work/refs.out")"

# s1.hal sources s2.hal four times, s2.hal s3.hal, ... : 4^15 readings.
for i in $(seq 1 15); do
    printf 'source %s\n' "$work/s$((i + 1)).hal" "$work/s$((i + 1)).hal" \
        "$work/s$((i + 1)).hal" "$work/s$((i + 1)).hal" >"$work/s$i.hal"
done
echo 'loadrt hal_pi_gpio dir=0 exclude=-1' >"$work/s16.hal"
capped sources "$cli" check "$work/s1.hal"
expect_refused sources "source"
echo "each bomb refused or read within ${cap_mb} MB and 120 s"
