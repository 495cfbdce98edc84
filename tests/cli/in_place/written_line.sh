#!/usr/bin/env bash
# The load line fit --in-place writes is one that check passes: a line whose
# words check refuses is not "fitted" (status 1, nothing changed, the reason
# on stderr); a file fit rewrote passes check, and fitting it again changes
# nothing. Usage: written_line.sh PIMASK_CLI
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset NOPE

gpio_uses=$'addf hal_gpio.read servo-thread\naddf hal_gpio.write servo-thread
net a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO22-in'

# load line | what stderr must say
refused=(
    'loadrt hal_gpio inputs=GPIO22 ouputs=GPIO17|no parameter '\''ouputs'\'''
    'loadrt hal_gpio inputs=GPIO22 invert=$NOPE|NOPE'
    'loadrt hal_gpio outputs=GPIO17 pullup=[A]B|[A]B'
    # Words that only their quotes keep as they are: one empty, one with a blank.
    'loadrt hal_gpio outputs=GPIO17 "" inputs=GPIO22|fit would write '\''loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 ""'\'''
    'loadrt hal_gpio outputs=GPIO17 "a b" inputs=GPIO22|'\''a b'\'' is not a name=value parameter'
)
for case in "${refused[@]}"; do
    line=${case%%|*}
    said=${case#*|}
    printf '%s\n%s\n' "$line" "$gpio_uses" >"$work/m.hal"
    cp "$work/m.hal" "$work/before.hal"
    status=0
    "$cli" fit --in-place "$work/m.hal" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "'$line': status $status, not 1; stdout: $(cat "$work/out")"
    [ ! -s "$work/out" ] || fail "'$line': a refused fit printed $(cat "$work/out")"
    grep -qF -- "$said" "$work/err" || fail "'$line': stderr does not say '$said': $(cat "$work/err")"
    cmp -s "$work/m.hal" "$work/before.hal" || fail "'$line': the file was changed to $(head -n 1 "$work/m.hal")"
    expect_no_temporary "$work" "after '$line'"
done

# A substitution in the line, which the rewrite keeps, that finds nothing.
write_mill "$work/mill.hal"
printf '%s\n%s\n' 'loadrt hal_pi_gpio dir=$NOPE exclude=0' "$(sed 1d "$work/mill.hal")" \
    >"$work/m.hal"
cp "$work/m.hal" "$work/before.hal"
status=0
"$cli" fit --in-place "$work/m.hal" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "dir=\$NOPE: status $status, not 1: $(cat "$work/err")"
grep -qF "Environment variable 'NOPE' not found." "$work/err" ||
    fail "dir=\$NOPE: stderr does not say so: $(cat "$work/err")"
cmp -s "$work/m.hal" "$work/before.hal" || fail "dir=\$NOPE: the file was changed"

# Files fit rewrites: check passes them, a second fit changes nothing.
printf '%s\n%s\n' 'loadrt hal_gpio inputs=GPIO5 invert=GPIO17 pullup=GPIO22' "$gpio_uses" \
    >"$work/gpio.hal"
for file in mill gpio; do
    hal=$work/$file.hal
    "$cli" fit --in-place "$hal" >/dev/null 2>"$work/err" || fail "$file.hal: fit refused: $(cat "$work/err")"
    "$cli" check "$hal" >"$work/out" 2>&1 || fail "$file.hal: check refuses the fitted file: $(cat "$work/out")"
    cp "$hal" "$work/once.hal"
    "$cli" fit --in-place "$hal" >/dev/null 2>"$work/err" || fail "$file.hal: the second fit refused: $(cat "$work/err")"
    cmp -s "$hal" "$work/once.hal" || fail "$file.hal: the second fit changed $(head -n 1 "$hal")"
done
echo "lines check refuses are not written; fitted files pass check and stay as they are"
