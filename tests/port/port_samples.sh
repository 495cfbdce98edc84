#!/usr/bin/env bash
# pimask-cli port on every sample configuration of LinuxCNC's Debian package
# that loads hal_parport, to both drivers. Each hal_pi_gpio port is loaded
# by LinuxCNC's halcmd with the real driver on a pretend Pi, beside the
# original loaded with LinuxCNC's sim_parport in place of the parallel port,
# and the two must be the same machine: the same nets (each parport pin's
# signal on its GPIO pin, or on the not that inverts it), the same
# components, parameters and thread functions (the driver's where
# parport's were), and the same levels once the threads have run: each
# output's level at the header as at the DB25 pin, each input's signals as
# from the DB25 pin, with the inputs driven high and low. hal_gpio, which
# has no driver for this machine, is judged by check. Each refused port
# must be refused with a reason, and the reasons are counted.
# Usage: port_samples.sh PIMASK_CLI LINUXCNC_ROOT   (as root)
set -euo pipefail
cli=$(realpath "$1")
root=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/../support/pretend_pi.sh"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
hallib=$root/usr/share/linuxcnc/hallib
[ -d "$samples" ] || fail "LinuxCNC's sample configurations are missing ($samples)"
export HALLIB_DIR=$hallib

source "$(dirname "${BASH_SOURCE[0]}")/../support/sample_configs.sh"

# A HAL file for halcmd -f that sources the configuration's HAL files in
# the order LinuxCNC runs them (.tcl files left out, as no Tcl runs here),
# after what LinuxCNC's start script starts first: iocontrol (here a
# stand-in with its pins), the trajectory planner and homing modules.
run_file() {  # CONFIG (in its folder)
    local config=$1 dir
    dir=$(dirname "$config")
    if [[ $config != *.ini ]]; then
        echo "source $config"
        return
    fi
    echo "loadusr -Wn iocontrol /usr/bin/python3 $here/user_component_stand_in.py iocontrol"
    echo "loadrt tpmod"
    echo "loadrt homemod"
    sed -nE 's/^[[:space:]]*HALFILE[[:space:]]*=[[:space:]]*(.*[^[:space:]])[[:space:]]*$/\1/p' "$config" |
        while read -r file; do
            case $file in
            *.tcl) ;;
            LIB:*) echo "source $work/hallib/${file#LIB:}" ;;
            /*) echo "source $file" ;;
            *) if [ -f "$dir/$file" ]; then echo "source $dir/$file"; else echo "source $work/hallib/$file"; fi ;;
            esac
        done
}

# Programs started with loadusr want a display or hardware: both sides
# leave them out alike, but for hal_manualtoolchange, whose pins the
# configurations connect: a stand-in has them.
without_loadusr() {  # FOLDER
    find "$1" -name '*.hal' -exec sed -i -E \
        "s|^([[:space:]]*)loadusr -W hal_manualtoolchange[[:space:]]*\$|\1loadusr -Wn hal_manualtoolchange /usr/bin/python3 $here/user_component_stand_in.py hal_manualtoolchange|
         /hal_manualtoolchange \/usr\/bin\/python3/!s/^([[:space:]]*)loadusr/\1# loadusr/" {} +
}

# The wiring table as "OLD NEW" renames, from the port back to parport.
renames() {  # WIRING (port's stdout)
    awk 'NR > 1 && NF >= 5 && $1 ~ /^[0-9.]+$/ {
            port = 0; pin = $1
            if (index($1, ".")) { split($1, p, "."); port = p[1]; pin = p[2] }
            pp = sprintf("parport.%d.pin-%02d", port, pin); hh = sprintf("%02d", $3)
            if ($4 == "output") {
                print "hal_pi_gpio.pin-" hh "-out", pp "-out"
                print "not-pin-" hh "-out.in", pp "-out"
            } else {
                print "hal_pi_gpio.pin-" hh "-in", pp "-in"
                print "not-pin-" hh "-in.out", pp "-in-not"
            }
        }
        /^$/ { exit }' "$1"
}

# One net per line, its pins sorted: "net SIGNAL PIN PIN ..." (arrows left
# out), from "net SIGNAL PIN..." lines on stdin.
sorted_nets() {
    awk '{ n = 0; for (i = 3; i <= NF; i++) if ($i != "=>" && $i != "<=" && $i != "<=>") p[++n] = $i
        for (i = 2; i <= n; i++) for (j = i; j > 1 && p[j - 1] > p[j]; j--) { t = p[j]; p[j] = p[j - 1]; p[j - 1] = t }
        line = "net " $2; for (i = 1; i <= n; i++) line = line " " p[i]; print line }' | sort
}

nets() {
    halcmd save netl | { grep '^net ' || true; } | sorted_nets
}

params() {
    halcmd save param | { grep '^setp ' || true; } |
        { grep -vE '^setp (parport\.|hal_pi_gpio\.|not-pin-)|\.tmax ' || true; } | awk '{ print $2, $3 }' | sort
}

components() {
    halcmd list comp | tr ' ' '\n' | { grep -vE '^(|halcmd[0-9]*|sim_parport|hal_pi_gpio)$' || true; } | sort
}

threads() {
    halcmd save thread | { grep '^addf ' || true; }
}

# Every output's level at its connector pin, every input signal's value,
# with the threads run: the DB25 side through sim_parport's -fake pins.
original_levels() {  # WIRING, LEVEL
    local row db25 gpio pin dir port
    while read -r db25 gpio pin dir _; do
        port=0
        [[ $db25 == *.* ]] && { port=${db25%%.*}; db25=${db25#*.}; }
        [ "$dir" = input ] && halcmd setp "$(printf 'parport.%d.pin-%02d-in-fake' "$port" "$db25")" "$2"
    done <"$1.rows"
    halcmd start
    sleep 0.5
    while read -r db25 gpio pin dir _; do
        port=0
        [[ $db25 == *.* ]] && { port=${db25%%.*}; db25=${db25#*.}; }
        if [ "$dir" = output ]; then
            echo "$gpio $(halcmd getp "$(printf 'parport.%d.pin-%02d-out-fake' "$port" "$db25")")"
        else
            for suffix in in in-not; do
                echo "$gpio $suffix $(halcmd getp "$(printf 'parport.%d.pin-%02d-%s' "$port" "$db25" "$suffix")")"
            done
        fi
    done <"$1.rows"
    halcmd stop
}

# The same on the header: the driver's output pins, and the inputs' values
# as hal_pi_gpio reads them from the stand-in's level register (GPLEV0).
port_levels() {  # WIRING, LEVEL
    local db25 gpio pin dir level mask=0 hh
    while read -r db25 gpio pin dir _; do
        [ "$dir" = input ] && mask=$((mask | (1 << ${gpio#GPIO})))
    done <"$1.rows"
    [ "$2" = 1 ] && level=$mask || level=0
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((level & 255)) $(((level >> 8) & 255)) \
        $(((level >> 16) & 255)) $(((level >> 24) & 255)))" |
        dd of="$work/gpiomem" bs=1 seek=$((0x34)) conv=notrunc status=none
    halcmd start
    sleep 0.5
    while read -r db25 gpio pin dir _; do
        hh=$(printf '%02d' "$pin")
        if [ "$dir" = output ]; then
            echo "$gpio $(halcmd getp "hal_pi_gpio.pin-$hh-out")"
        else
            level=$(halcmd getp "hal_pi_gpio.pin-$hh-in")
            echo "$gpio in $level"
            # hal_pi_gpio has no -in-not: the port's not gives it, or else
            # nothing uses it and the original's is the opposite level.
            if halcmd getp "not-pin-$hh-in.out" >/dev/null 2>&1; then
                echo "$gpio in-not $(halcmd getp "not-pin-$hh-in.out")"
            else
                echo "$gpio in-not $([ "$level" = TRUE ] && echo FALSE || echo TRUE)"
            fi
        fi
    done <"$1.rows"
    halcmd stop
}

# Loads one side; false when halcmd reports an error.
load() {  # CONFIG RUNFILE
    local ini=()
    [[ $1 == *.ini ]] && ini=(-i "$1")
    (cd "$(dirname "$1")" && halcmd -k "${ini[@]}" -f "$2" >"$work/halcmd.out" 2>&1)
}

grep -rlE '^[[:space:]]*loadrt[[:space:]]+hal_parport' "$samples" --include='*.hal' | sort >"$work/samples"
nsamples=$(wc -l <"$work/samples")
# A fixture of our own whose inversions the samples do not all show.
echo "$here/fixtures/inverted/inverted.hal" >>"$work/samples"
# The hallib files the configurations name, run by both sides alike.
cp -r "$hallib" "$work/hallib"
without_loadusr "$work/hallib"
ported=(0 0)
refused=()
compared=0
uncomparable=()
n=0
while read -r hal; do
    n=$((n + 1))
    config=$(config_of "$hal")
    name=$(basename "$(dirname "$hal")")
    rel=${hal#"$samples"/}
    base=$work/s$n
    mkdir -p "$base"
    cp -r "$(dirname "$hal")" "$base/$name"
    copy=$base/$name/$(basename "$config")
    d=0
    for driver in hal_pi_gpio hal_gpio; do
        status=0
        "$cli" port --driver "$driver" --names pi4 --out "$base/$name-$driver" "$copy" \
            >"$base/$driver.out" 2>"$base/$driver.err" || status=$?
        case $status in
        0) ported[d]=$((ported[d] + 1)) ;;
        2)
            [ -s "$base/$driver.err" ] || fail "$rel: $driver: refused without a reason"
            [ ! -e "$base/$name-$driver" ] || fail "$rel: $driver: refused, but wrote $base/$name-$driver"
            refused+=("$driver: $(sed -E 's/^pimask-cli: error: //; s|^/[^ ]*: ||; s|^[^ ]*:[0-9]+: ||' "$base/$driver.err" | cut -c 1-110)")
            ;;
        *) fail "$rel: $driver: the port does not check clean: $(cat "$base/$driver.out" "$base/$driver.err")" ;;
        esac
        d=$((d + 1))
    done
    [ -d "$base/$name-hal_pi_gpio" ] || continue
    # The wiring table's rows: DB25 GPIO PIN DIRECTION INVERTED SIGNAL.
    awk 'NR > 1 && NF >= 5 && $1 ~ /^[0-9.]+$/ { print } /^$/ { exit }' "$base/hal_pi_gpio.out" \
        >"$base/hal_pi_gpio.out.rows"

    # The original, with sim_parport standing in for the parallel port.
    without_loadusr "$base/$name"
    without_loadusr "$base/$name-hal_pi_gpio"
    grep -rlE '^[[:space:]]*loadrt[[:space:]]+(hal_parport|probe_parport)' "$base/$name" >"$base/loading"
    while read -r file; do
        cfg=$(grep -E '^[[:space:]]*loadrt[[:space:]]+hal_parport' "$file" | head -1)
        ports=$(echo "$cfg" | sed -E 's/.*cfg=//; s/"//g; s/#.*//' | tr '_' ' ' | tr ' ' '\n' |
            grep -cvE '^([iIoOxX].*)?$')
        names=$(seq -s, -f 'parport.%g' 0 $((ports - 1)))
        sed -i -E "s/^([[:space:]]*)loadrt[[:space:]]+hal_parport.*/\1loadrt sim_parport names=$names/;
            s/^([[:space:]]*)loadrt[[:space:]]+probe_parport/\1# &/" "$file"
    done <"$base/loading"
    original=$base/$name/$(basename "$config")
    port=$base/$name-hal_pi_gpio/$(basename "$config")
    run_file "$original" >"$base/orig-run.hal"
    run_file "$port" >"$base/port-run.hal"
    if ! load "$original" "$base/orig-run.hal"; then
        uncomparable+=("$rel: the original does not load with sim_parport either: $(grep -v -e fallback_uid -e 'POSIX non-realtime' "$work/halcmd.out" | head -1 | cut -c 1-100)")
        unload_all
        continue
    fi
    nets >"$base/orig.nets"
    params >"$base/orig.params"
    components >"$base/orig.comps"
    threads | sed -E 's/ parport\.[0-9]+\.read / hal_pi_gpio.read /; s/ parport\.[0-9]+\.write / hal_pi_gpio.write /' |
        grep -v ' parport\.[0-9]*\.reset ' | awk '!seen[$0]++' >"$base/orig.threads"
    for level in 1 0; do original_levels "$base/hal_pi_gpio.out" $level >"$base/orig.levels$level"; done
    unload_all

    load "$port" "$base/port-run.hal" || fail "$rel: halcmd refuses the port: $(cat "$work/halcmd.out")"
    renames "$base/hal_pi_gpio.out" >"$base/renames"
    nets | awk 'NR == FNR { to[$1] = $2; next }
        $2 ~ /^pi-pin-[0-9]+-(in|out)$/ { next }
        { line = "net " $2; for (i = 3; i <= NF; i++) { if ($i ~ /^not-pin-[0-9]+-in\.in$/) continue;
          line = line " " ($i in to ? to[$i] : $i) } print line }' "$base/renames" - |
        sorted_nets >"$base/port.nets"
    params | grep -vE '^not\.[0-9]+\.' >"$base/port.params.all" || true
    grep -vE '^not\.[0-9]+\.' "$base/orig.params" >"$base/orig.params.cmp" || true
    components | grep -v '^not$' >"$base/port.comps" || true
    grep -v '^not$' "$base/orig.comps" >"$base/orig.comps.cmp" || true
    threads >"$base/port.threads.all"
    grep -v ' not-pin-' "$base/port.threads.all" >"$base/port.threads" || true
    for level in 1 0; do port_levels "$base/hal_pi_gpio.out" $level >"$base/port.levels$level"; done
    unload_all

    for what in nets params.cmp:params.all comps.cmp:comps threads levels1 levels0; do
        o=${what%%:*}
        p=${what#*:}
        diff "$base/orig.$o" "$base/port.$p" >"$base/diff" ||
            fail "$rel: the port's $p differ from the original's: $(cat "$base/diff")"
    done
    # Each inverter runs right beside the driver's function: the outputs'
    # just before its write, the inputs' just after its read.
    awk '{ print $2, $3 }' "$base/port.threads.all" | awk '
        { f[NR] = $1; t[NR] = $2 } END {
            for (i = 1; i <= NR; i++) if (f[i] ~ /^not-pin-/) {
                j = i; dir = (f[i] ~ /-out$/) ? 1 : -1
                while (f[j] ~ /^not-pin-/ && t[j] == t[i]) j += dir
                want = dir == 1 ? "hal_pi_gpio.write" : "hal_pi_gpio.read"
                if (f[j] != want || t[j] != t[i]) { print f[i] " is not beside " want; bad = 1 }
            }
            exit bad }' || fail "$rel: an inverter is out of its place: $(cat "$base/port.threads.all")"
    compared=$((compared + 1))
    echo "same machine: $rel" >>"$work/report"
    echo "same machine: $rel ($(grep -c . "$base/orig.nets") nets, $(awk 'NR > 1 && NF >= 5 && $1 ~ /^[0-9.]+$/' "$base/hal_pi_gpio.out" | wc -l) pins)"
done <"$work/samples"

[ "$nsamples" -ge 30 ] || fail "only $nsamples sample files load hal_parport: is the package complete?"
grep -q "^same machine: $here/fixtures/inverted/inverted.hal" "$work/report" ||
    fail "the inverted fixture was not compared"
echo "samples: $nsamples HAL files load hal_parport, and one fixture"
echo "ported: ${ported[0]} to hal_pi_gpio, ${ported[1]} to hal_gpio (each checks clean)"
echo "compared with the original under halcmd: $compared"
echo "refused, by reason:"
printf '%s\n' "${refused[@]}" | sort | uniq -c | sort -rn
if [ ${#uncomparable[@]} -gt 0 ]; then
    echo "not compared (the original itself does not load here):"
    printf '  %s\n' "${uncomparable[@]}"
fi
