#!/usr/bin/env bash
# pimask-cli port --driver hal_gpio on every sample configuration of
# LinuxCNC's Debian package that loads hal_parport, loaded by LinuxCNC's
# real hal_gpio on an emulated arm64 machine whose simulated GPIO chip is
# named as a Raspberry Pi 5's (--names pi5) or, for a few, a Pi 4's
# (--names pi4) (scripts/gpio-sim-vm.sh), all in one boot. That machine has
# halcmd, rtapi_app, hal_gpio and threads only, so each case is the port's
# hal_gpio load lines, its threads, and every net, setp and addf of its HAL
# files that names hal_gpio, cut down to hal_gpio's pins. For each, halcmd
# runs every line without an error, the driver makes exactly the pins
# decode reads from the load line, and every pin the port's files name
# exists in the direction its name says (-out a pin the driver reads,
# -in and -in-not pins it writes).
# Usage: port_real_hal_gpio.sh PIMASK_CLI GPIO_SIM_VM LINUXCNC_ROOT
set -euo pipefail
cli=$(realpath "$1")
vm=$(realpath "$2")
root=$(realpath "$3")

fail() {
    echo "FAIL: $*"
    exit 1
}

samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
[ -d "$samples" ] || fail "LinuxCNC's sample configurations are missing ($samples)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cases"

source "$(dirname "${BASH_SOURCE[0]}")/../support/sample_configs.sh"

# The HAL text for the machine: the port's hal_gpio load lines, a thread
# for each its addf lines name, and each net, setp and addf naming
# hal_gpio, a net left with its hal_gpio pins alone. Comments go; a line
# continued with a backslash is read whole, as halcmd reads it.
cut_down() {  # PORTED FOLDER
    find "$1" -name '*.hal' -print0 | sort -z | xargs -0 cat | sed -e :a -e '/\\$/N; s/\\\n//; ta' |
        sed 's/#.*//' | awk '
        $1 == "loadrt" && $2 == "hal_gpio" { loads = loads $0 "\n"; next }
        $1 == "net" && /hal_gpio\./ {
            line = "net " $2
            for (i = 3; i <= NF; i++) if ($i ~ /^hal_gpio\./) line = line " " $i
            uses = uses line "\n"; next
        }
        ($1 == "setp" || $1 == "addf") && $2 ~ /^hal_gpio\./ {
            if ($1 == "addf" && !($3 in threads)) { threads[$3] = 1; names[++n] = $3 }
            uses = uses $0 "\n"
        }
        END {
            printf "%s", loads
            # A base thread first: threads wants the fastest thread first.
            line = "loadrt threads"; t = 0
            for (i = 1; i <= n; i++) if (names[i] ~ /base/) { t++; line = line " name" t "=" names[i] " period" t "=50000" }
            for (i = 1; i <= n; i++) if (names[i] !~ /base/) { t++; line = line " name" t "=" names[i] " period" t "=1000000" }
            if (t > 0) print line
            printf "%s", uses
            print "show pin hal_gpio"
        }'
}

count=0
ported=0
refused=()
# Each sample to hal_gpio with a Pi 5's names; every fifth with a Pi 4's too.
n=0
while read -r hal; do
    n=$((n + 1))
    namings=(pi5)
    [ $((n % 5)) -ne 1 ] || namings+=(pi4)
    for names in "${namings[@]}"; do
        base=$work/s$n-$names
        name=$(basename "$(dirname "$hal")")
        mkdir -p "$base"
        cp -r "$(dirname "$hal")" "$base/$name"
        config=$base/$name/$(basename "$(config_of "$hal")")
        status=0
        "$cli" port --driver hal_gpio --names "$names" --out "$base/port" "$config" \
            >"$base/port.out" 2>"$base/port.err" || status=$?
        case $status in
        0) ;;
        2)
            [ -s "$base/port.err" ] || fail "${hal#"$samples"/}: $names: refused without a reason"
            refused+=("${hal#"$samples"/} ($names)")
            continue
            ;;
        *) fail "${hal#"$samples"/}: $names: the port does not check clean: $(cat "$base/port.err")" ;;
        esac
        ported=$((ported + 1))
        count=$((count + 1))
        dir=$work/cases/$(printf '%03d' "$count")
        mkdir "$dir"
        echo "$names" >"$dir/chip"
        echo "${hal#"$samples"/}" >"$dir/label"
        cut_down "$base/port" >"$dir/hal"
        grep -q '^loadrt hal_gpio' "$dir/hal" || fail "${hal#"$samples"/}: $names: the port has no hal_gpio load line"
        # The pins the port's files name, and those decode reads from its load lines.
        find "$base/port" -name '*.hal' -exec grep -ohE 'hal_gpio\.[A-Za-z0-9_]+-(out|in-not|in)\b' {} + |
            sort -u >"$dir/named"
        grep '^loadrt hal_gpio' "$dir/hal" | while read -r load; do
            "$cli" decode --names "$names" "$load" 2>/dev/null | grep -oE 'hal_gpio\.[^ ]+' || true
        done | sort -u >"$dir/decoded"
    done
done < <(grep -rlE '^[[:space:]]*loadrt[[:space:]]+hal_parport' "$samples" --include='*.hal' | sort)
[ "$count" -ge 25 ] || fail "only $count sample ports to hal_gpio: is the package complete?"

started=$SECONDS
"$vm" run "$work/cases" >"$work/transcript" || {
    cat "$work/transcript"
    fail "the emulated machine did not run the cases"
}
echo "the machine ran $count ports in $((SECONDS - started)) s"

case_part() {  # NAME
    sed -n "/^@@ case $1\$/,/^@@ end $1\$/p" "$work/transcript"
}
problems=0
for dir in "$work"/cases/*/; do
    name=$(basename "$dir")
    grep -q "^@@ case $name\$" "$work/transcript" || fail "case $name did not run"
    part=$(case_part "$name")
    problem=""
    errors=$(echo "$part" | grep -E '^@@ \| hal:[0-9]+: ' || true)
    [ -z "$errors" ] || problem+=" halcmd: $(echo "$errors" | sed 's/^@@ | //' | tr '\n' ' ');"
    # show pin's rows: owner, type, direction, value, name.
    echo "$part" | awk '$1 == "@@" && $2 == "|" && $7 ~ /^hal_gpio\./ { print $7, $5 }' |
        sort >"$dir/shown"
    made=$(cut -d' ' -f1 "$dir/shown" | grep -E -- '-(out|in|in-not)$' || true)
    [ "$made" = "$(cat "$dir/decoded")" ] ||
        problem+=" decode reads '$(tr '\n' ' ' <"$dir/decoded")', the driver made '$(echo "$made" | tr '\n' ' ')';"
    while read -r pin; do
        want=OUT
        case $pin in *-out) want=IN ;; esac
        got=$(awk -v p="$pin" '$1 == p { print $2 }' "$dir/shown")
        [ "$got" = "$want" ] || problem+=" $pin is ${got:-missing}, not $want;"
    done <"$dir/named"
    printf '%-4s %-55s %2d pins named, %2d made: %s\n' "$(cat "$dir/chip")" "$(cat "$dir/label")" \
        "$(grep -c . "$dir/named" || true)" "$(echo "$made" | grep -c . || true)" \
        "$([ -z "$problem" ] && echo agrees || echo DISAGREES)"
    if [ -n "$problem" ]; then
        problems=$((problems + 1))
        echo "     $problem"
        sed 's/^/     > /' "$dir/hal"
        echo "$part" | sed 's/^/     /'
    fi
done
printf 'refused: %s\n' "${refused[@]:-none}"
[ "$problems" -eq 0 ] || fail "$problems of $count ports do not load as the real hal_gpio loads them"
echo "all $count ports load in the real hal_gpio with the pins their nets use"
