#!/usr/bin/env bash
# fit --in-place while the file changes under it: two fits of one file at
# once (one writing hex masks), and an editor saving the file (write a new
# file, rename it over) at a random moment of a fit. Every outcome must be a
# whole, right file: the fit of what was there, or what the editor saved,
# and a fit that refuses (status 2) changes nothing. Never a mix of two.
# Usage: races.sh PIMASK_CLI [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rounds=${2:-30}

# Big enough that reading and checking it takes a good part of a second.
write_mill "$work/original.hal" 3000
cp "$work/original.hal" "$work/decimal.hal"
"$cli" fit --in-place "$work/decimal.hal" >/dev/null
cp "$work/original.hal" "$work/hex.hal"
"$cli" fit --in-place --hex "$work/hex.hal" >/dev/null
! cmp -s "$work/decimal.hal" "$work/hex.hal" || fail "the hex fit wrote decimal masks"

# The editor's version: the load line written in hex by hand (the same
# masks, a longer line) and one more pin in use; and its fit.
sed -e '1s/.*/loadrt hal_pi_gpio dir=0x8000 exclude=0x3EF7FFF/' \
    -e '5a net x-dir hal_pi_gpio.pin-12-out' "$work/original.hal" >"$work/edited.hal"
cp "$work/edited.hal" "$work/edited-fitted.hal"
"$cli" fit --in-place "$work/edited-fitted.hal" >/dev/null

# fit_in_background NAME [OPTION]: a fit of m.hal, its status in NAME.status.
fit_in_background() {
    local name=$1
    shift
    rm -f "$work/$name.status"
    (
        status=0
        "$cli" fit --in-place "$@" "$work/m.hal" >"$work/$name.out" 2>"$work/$name.err" ||
            status=$?
        echo "$status" >"$work/$name.status"
    ) &
}

# one_of WORD CHOICE...: WORD is one of the choices. (Not a pipe into
# grep -q: with pipefail, a writer that grep left behind fails the match.)
one_of() {
    local word=$1 choice
    shift
    for choice in "$@"; do
        [ "$word" = "$choice" ] && return 0
    done
    return 1
}

# expect_run NAME LINE...: the run ended with 0 and printed one of the
# lines first, or with 2 and said that it changed nothing. (A file changed
# in the last moment, after the line was printed, is refused too.)
expect_run() {
    local name=$1 status printed
    shift
    status=$(cat "$work/$name.status")
    printed=$(head -n 1 "$work/$name.out")
    case $status in
        0) one_of "$printed" "$@" ||
            fail "$name printed '$printed'; stderr: $(cat "$work/$name.err")" ;;
        2) grep -q 'nothing was changed' "$work/$name.err" ||
            fail "$name ended with status 2 without saying that it changed nothing: $(cat "$work/$name.err")" ;;
        *) fail "$name ended with status $status: $(cat "$work/$name.err")" ;;
    esac
}

decimal_line=$(head -n 1 "$work/decimal.hal")
hex_line=$(head -n 1 "$work/hex.hal")
for ((round = 1; round <= rounds; round++)); do
    cp "$work/original.hal" "$work/m.hal"
    fit_in_background decimal
    fit_in_background hex --hex
    wait
    expect_run decimal "$decimal_line"
    expect_run hex "$hex_line"
    expect_file "$work/m.hal" "after two fits at once (round $round)" \
        "$work/decimal.hal" "$work/hex.hal"
done
expect_no_temporary "$work" "by two fits at once"

# How long one fit takes here, to spread the editor's saves over it.
cp "$work/original.hal" "$work/m.hal"
start=$(now_ns)
"$cli" fit --in-place "$work/m.hal" >/dev/null
span_ms=$((($(now_ns) - start) / 1000000 + 1))
for ((round = 1; round <= rounds; round++)); do
    cp "$work/original.hal" "$work/m.hal"
    cp "$work/edited.hal" "$work/saving.hal"
    fit_in_background fit
    delay_ms=$((RANDOM % (span_ms + span_ms / 4)))
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    mv "$work/saving.hal" "$work/m.hal"
    wait
    # A fit before the save is saved over; one after it fits the editor's file.
    expect_run fit "$decimal_line" "$(head -n 1 "$work/edited-fitted.hal")"
    expect_file "$work/m.hal" "after a save during a fit (round $round, ${delay_ms} ms in)" \
        "$work/edited.hal" "$work/edited-fitted.hal"
done
expect_no_temporary "$work" "by fits during a save"
echo "$rounds rounds of two fits at once and of a save during a fit: every file whole"
