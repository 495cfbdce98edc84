#!/usr/bin/env bash
# pimask-cli against LinuxCNC's real hal_pi_gpio driver and halcmd, from the
# unpacked linuxcnc-uspace package, on any Linux machine: in private mount,
# IPC and PID namespaces, stand-ins for what the driver reads of a Pi (the
# board model, /proc/cpuinfo's Revision line, /dev/gpiomem) let it create its
# pins. Shows that fit's lines create exactly the pins used, that check's
# errors are halcmd's own, at halcmd's lines, and that its errors for HAL
# files a configuration lacks carry the words of LinuxCNC's start script
# (linuxcnc -k) and of halcmd as the GUIs run it.
# Usage: real_driver.sh PIMASK_CLI LINUXCNC_ROOT FIXTURES   (as root)
set -euo pipefail
cli=$(realpath "$1")
root=$(realpath "$2")
fixtures=$(realpath "$3")

source "$(dirname "${BASH_SOURCE[0]}")/../support/pretend_pi.sh"

driver_pins() {
    halcmd list pin | tr ' ' '\n' | grep '^hal_pi_gpio\.pin-' | sort || true
}

# 1. fit: rewrite the load line in place, then the real driver must create
#    exactly the line pins the file uses, and halcmd must run it all.
cp "$fixtures/fit-uses.hal" "$work/fit.hal"
"$cli" fit --in-place "$work/fit.hal" >/dev/null
halcmd -f "$work/fit.hal" 2>"$work/fit.err" || {
    cat "$work/fit.err"
    fail "halcmd refuses the fitted file"
}
used=$(grep -o 'hal_pi_gpio\.pin-[0-9][0-9]-[a-z]*' "$work/fit.hal" | sort -u)
created=$(driver_pins)
[ "$created" = "$used" ] || fail "fitted line creates '$created', the file uses '$used'"
"$cli" check "$work/fit.hal" >"$work/fit.check" ||
    fail "check finds errors in the file halcmd runs: $(cat "$work/fit.check")"
unload_all
echo "fit: the fitted line creates exactly the $(echo "$used" | wc -l) pins used"

# The same where the masks come from the INI: fit writes them into its
# entries, the HAL file keeps its references, and halcmd reads them so.
cp -r "$fixtures/fit-ini" "$work/fit-ini"
cp "$work/fit-ini/io.hal" "$work/io.hal.before"
"$cli" fit --in-place "$work/fit-ini/machine.ini" >/dev/null
cmp -s "$work/fit-ini/io.hal" "$work/io.hal.before" || fail "fit changed io.hal, not the INI"
(cd "$work/fit-ini" && halcmd -i machine.ini -f io.hal 2>"$work/fit.err") || {
    cat "$work/fit.err"
    fail "halcmd refuses the configuration fitted through its INI"
}
created=$(driver_pins)
[ "$created" = "$(printf '%s\n' hal_pi_gpio.pin-11-out hal_pi_gpio.pin-15-in)" ] ||
    fail "the INI's fitted masks create '$created'"
"$cli" check "$work/fit-ini/machine.ini" >"$work/fit.check" ||
    fail "check finds errors in the configuration halcmd runs: $(cat "$work/fit.check")"
unload_all
echo "fit: the masks written into the INI create exactly the 2 pins used"

# 2. check: its errors are halcmd's, in halcmd's words and at its lines.
#    halcmd's follow-up lines ("link failed", "setp failed") are left out;
#    check's reasons and fixes after the words are cut off. halcmd counts
#    each 1023-character piece of a longer line as a line of its own; its
#    numbers are turned back into the file's lines. A fixture line marked
#    "# quiet" fails in halcmd only because of an earlier error that check
#    reports (check leaves it alone); at a line marked "# refused" halcmd's
#    words are the driver's, so only the place is compared.
export PIN=12
physical_lines() {  # HAL file: maps halcmd's line numbers to the file's
    awk '{ n = int((length($0) + 1 + 1022) / 1023); for (i = 0; i < n; i++) print ++h, NR }' "$1"
}
marked() {  # HAL file, marker: the numbers of the lines with "# marker"
    grep -n "# $2" "$1" | cut -d: -f1 | tr '\n' ' '
}
compare_errors() {  # HAL file
    local hal=$1 ini=$fixtures/driver-errors.ini
    halcmd -k -i "$ini" -f "$hal" 2>"$work/halcmd.err" && fail "halcmd accepts $hal"
    physical_lines "$hal" >"$work/lines"
    halcmd_says=$(grep -a "^$hal:" "$work/halcmd.err" | grep -avE ': [a-z]+ failed$' |
        awk -v hal="$hal" -v quiet=" $(marked "$hal" quiet)" -v refused=" $(marked "$hal" refused)" '
            NR == FNR { line[$1] = $2; next }
            {
                rest = substr($0, length(hal) + 2); n = rest + 0
                words = substr(rest, index(rest, ":") + 2); p = line[n]
                if (index(quiet, " " p " ")) next
                if (index(refused, " " p " ")) { print hal ":" p ":"; next }
                print hal ":" p ": " words
            }' "$work/lines" - | sort -u)
    "$cli" check --ini "$ini" "$hal" >"$work/check.out" && fail "check passes $hal"
    check_says=$(grep -a ': error: ' "$work/check.out" |
        sed -E 's/^([^:]+:[0-9]+): error: /\1: /; s/^([^:]+:[0-9]+: [^:]*): .*/\1/' |
        awk -v refused=" $(marked "$hal" refused)" '{
                split($0, f, ":"); if (index(refused, " " f[2] " ")) { print f[1] ":" f[2] ":"; next }
                print }' | sort -u)
    [ -n "$halcmd_says" ] || fail "halcmd reports nothing: $(cat "$work/halcmd.err")"
    if [ "$check_says" != "$halcmd_says" ]; then
        echo "halcmd:"
        echo "$halcmd_says"
        echo "pimask-cli check:"
        echo "$check_says"
        fail "check's errors differ from halcmd's for $hal"
    fi
    unload_all
    echo "check: the same $(echo "$halcmd_says" | wc -l) errors as halcmd for $(basename "$hal"):"
    echo "$halcmd_says" | cut -c 1-160
}
compare_errors "$fixtures/driver-errors.hal"
compare_errors "$fixtures/driver-line-problems.hal"
compare_errors "$fixtures/refused-load-line.hal"
compare_errors "$fixtures/odd-names.hal"
compare_errors "$fixtures/long-lines.hal"

# 3. A NUL byte ends the line for halcmd: it runs the load line without
#    exclude=, the driver claims every line, and check says so.
nul=$fixtures/nul-byte.hal
halcmd -k -f "$nul" 2>"$work/halcmd.err" || fail "halcmd refuses $nul: $(cat "$work/halcmd.err")"
[ "$(driver_pins | wc -l)" -eq 26 ] || fail "the driver claims $(driver_pins | wc -l) lines, not 26"
unload_all
"$cli" check "$nul" >"$work/check.out" && fail "check passes $nul"
grep -q "^$nul:4: error: .*\\\\x00.* exclude=66027519" "$work/check.out" ||
    fail "check does not show the NUL byte and what halcmd drops: $(cat "$work/check.out")"
echo "check: the NUL byte in $(basename "$nul"), which halcmd reads as the line's end"

# 4. Files a configuration names but that are not there: LinuxCNC's own
#    words, from its start script (linuxcnc -k, without a terminal it writes
#    them to its log in HOME) and from halcmd as the GUIs run the
#    POSTGUI_HALFILE, must be in check's error at the entry that names them.
cp -r "$fixtures/missing" "$work/missing"
config=$work/missing
expect_both() {  # what LinuxCNC printed, LinuxCNC's words, check's output, where
    grep -qF "$2" "$1" || fail "LinuxCNC does not say '$2': $(cat "$1")"
    grep -F "$4: error: " "$3" | grep -F "$2" >/dev/null ||
        fail "check does not say '$2' at $4: $(cat "$3")"
    echo "check and LinuxCNC: $2 ($(basename "$4"))"
}
(cd "$config" && HOME=$work DISPLAY='' linuxcnc -k machine.ini </dev/null >/dev/null 2>&1) &&
    fail "LinuxCNC starts with files missing"
cat "$work/linuxcnc_print.txt" "$work/linuxcnc_debug.txt" >"$work/linuxcnc.log"
"$cli" check "$config/machine.ini" >"$work/check.out" && fail "check passes machine.ini"
expect_both "$work/linuxcnc.log" "CANNOT FIND FILE FOR:custom.hal" "$work/check.out" \
    "$config/machine.ini:22"
expect_both "$work/linuxcnc.log" "Could not open hal file 'spindle.hal': No such file or directory" \
    "$work/check.out" "$config/io.hal:7"
(cd "$config" && halcmd -i postgui.ini -f post.hal 2>"$work/postgui.err") &&
    fail "halcmd runs a missing file"
"$cli" check "$config/postgui.ini" >"$work/check.out" && fail "check passes postgui.ini"
expect_both "$work/postgui.err" "Could not open command file 'post.hal'" "$work/check.out" \
    "$config/postgui.ini:5"
