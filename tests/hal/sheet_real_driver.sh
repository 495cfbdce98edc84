#!/usr/bin/env bash
# The wiring sheet against LinuxCNC's real hal_pi_gpio and halcmd on the
# pretend Pi: for each configuration, load line and plan below, the driver's
# pins that the sheet shows in use must be exactly those the driver creates,
# and each pin's signal exactly the one halcmd links to it, as both
# `halcmd show pin` and `halcmd show sig` list them. Prints the table of
# what was compared.
# Usage: sheet_real_driver.sh PIMASK_CLI LINUXCNC_ROOT FIXTURES   (as root)
set -euo pipefail
cli=$(realpath "$1")
root=$(realpath "$2")
fixtures=$(realpath "$3")

source "$(dirname "${BASH_SOURCE[0]}")/../support/pretend_pi.sh"

# "PIN SIGNAL" per driver pin, "-" for none, sorted: of the sheet's table
# on stdin, of halcmd's pins, of halcmd's signals.
sheet_links() {
    grep -oE 'hal_pi_gpio\.pin-[0-9]{2}-(in|out) +[^ ]+' | awk '{ print $1, $2 }' | sort
}
pin_links() {
    halcmd show pin hal_pi_gpio.pin |
        awk '$5 ~ /^hal_pi_gpio\.pin-/ { print $5, (NF >= 7 ? $7 : "-") }' | sort
}
signal_links() {
    # The pins every signal lists, then the driver's pins no signal lists.
    halcmd show sig | awk '
        NF >= 3 && $1 !~ /^(<==|==>|<=>)$/ && $1 != "Type" { signal = $3; next }
        $1 ~ /^(<==|==>|<=>)$/ && $2 ~ /^hal_pi_gpio\.pin-/ { print $2, signal }' >"$work/linked"
    halcmd list pin hal_pi_gpio.pin | tr ' ' '\n' | grep . | while read -r pin; do
        grep -q "^$pin " "$work/linked" || echo "$pin -"
    done >"$work/unlinked"
    sort "$work/linked" "$work/unlinked"
}

compared=0
# compare WHAT HALCMD_ARGS... -- SHEET_ARGS...: halcmd runs the first, the
# sheet is drawn of the second.
compare() {
    local what=$1 halcmd_args=() sheet_args=()
    shift
    while [ "$1" != -- ]; do
        halcmd_args+=("$1")
        shift
    done
    shift
    sheet_args=("$@")
    halcmd "${halcmd_args[@]}" >/dev/null 2>"$work/halcmd.err" ||
        fail "halcmd refuses $what: $(cat "$work/halcmd.err")"
    "$cli" sheet --format txt "${sheet_args[@]}" >"$work/sheet.txt" 2>"$work/sheet.err" ||
        fail "no sheet for $what: $(cat "$work/sheet.err")"
    sheet=$(sheet_links <"$work/sheet.txt")
    pins=$(pin_links)
    signals=$(signal_links)
    unload_all
    [ -n "$pins" ] || fail "the driver creates no pin for $what"
    if [ "$sheet" != "$pins" ] || [ "$sheet" != "$signals" ]; then
        printf 'sheet:\n%s\nhalcmd show pin:\n%s\nhalcmd show sig:\n%s\n' "$sheet" "$pins" "$signals"
        fail "the sheet of $what differs from the real driver"
    fi
    compared=$((compared + 1))
    printf '%-44s %3d pins %3d signals\n' "$what" "$(echo "$pins" | wc -l)" \
        "$(echo "$pins" | awk '$2 != "-"' | wc -l)"
}

# Configurations: the project's fixtures (fit's, once fitted) and the one
# that links signals in every way halcmd has.
cp -r "$fixtures/sheet" "$work/sheet"
pushd "$work/sheet" >/dev/null
compare "sheet/mill.ini" -i mill.ini -f io.hal -- mill.ini
popd >/dev/null
cp "$fixtures/fit-uses.hal" "$work/fit.hal"
"$cli" fit --in-place "$work/fit.hal" >/dev/null
compare "fit-uses.hal, fitted" -f "$work/fit.hal" -- "$work/fit.hal"
cp -r "$fixtures/fit-ini" "$work/fit-ini"
"$cli" fit --in-place "$work/fit-ini/machine.ini" >/dev/null
pushd "$work/fit-ini" >/dev/null
compare "fit-ini/machine.ini, fitted" -i machine.ini -f io.hal -- machine.ini
popd >/dev/null

# Load lines: the driver manual's example, and every line used or unused.
for line in "loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8" \
    "loadrt hal_pi_gpio dir=0 exclude=0" "loadrt hal_pi_gpio dir=-1 exclude=0"; do
    echo "$line" >"$work/line.hal"
    compare "$line" -f "$work/line.hal" -- "$line"
done

# Plans as the window's columns give them: the typical use, the driver
# choice's plan, every column an output, every other column an input.
all=$(seq -s, 2 27)
odd=$(seq -s, 3 2 27)
even=$(seq -s, 2 2 27)
for plan in "--out 17" "--out 17,18 --in 22,23" "--out $all" "--in $all" \
    "--out $even --in $odd"; do
    # shellcheck disable=SC2086  # a plan is several words
    "$cli" encode $plan 2>/dev/null | head -1 >"$work/plan.hal"
    # shellcheck disable=SC2086
    compare "plan ${plan:0:36}" -f "$work/plan.hal" -- $plan
done
echo "sheet: $compared configurations, lines and plans as the real driver makes them"
