#!/usr/bin/env bash
# Running out of memory is a one-line error with status 2, never an abort:
# check and fit of a 256 MB file (sparse, so it costs no disk) under a
# 128 MB address-space limit, and fit --in-place leaves the file alone.
# Usage: out_of_memory.sh PIMASK_CLI   (not under AddressSanitizer, whose
# shadow memory rules out an address-space limit)
set -euo pipefail
source "$(dirname "$0")/../frame.sh"

printf 'loadrt hal_pi_gpio dir=0 exclude=0\nnet a hal_pi_gpio.pin-11-out\n' >"$work/big.hal"
truncate -s 256M "$work/big.hal"
sum=$(md5sum <"$work/big.hal")
for command in check fit "fit --in-place"; do
    status=0
    # shellcheck disable=SC2086 # the command's words
    (ulimit -v $((128 * 1024)) && exec "$cli" $command "$work/big.hal") \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$command: status $status, not 2: $(head -c 300 "$work/err")"
    [ ! -s "$work/out" ] || fail "$command: printed $(head -c 300 "$work/out")"
    [ "$(cat "$work/err")" = "pimask-cli: error: out of memory" ] ||
        fail "$command: stderr is not the one-line error: $(head -c 300 "$work/err")"
done
[ "$(md5sum <"$work/big.hal")" = "$sum" ] || fail "fit --in-place changed the file"
[ -z "$(find "$work" -name '.*.pimask-*')" ] || fail "a temporary file was left"
echo "out of memory: one line and status 2, for check, fit and fit --in-place"
