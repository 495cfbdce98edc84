#!/usr/bin/env bash
# pimask-cli's hal_gpio lines against LinuxCNC's real hal_gpio driver, run by
# halcmd on an emulated arm64 machine whose simulated GPIO chip is named as
# a Raspberry Pi 5's or Pi 4's (scripts/gpio-sim-vm.sh), all cases in one
# boot:
# - encode: the driver loads each line and makes exactly the pins listed;
# - check: whether the load fails, and which lines fail, are halcmd's;
# - fit --in-place of configurations using GPIO 0 and 1: the rewritten file
#   loads, its nets find their pins, and the driver makes the pins listed;
# - decode: reads the pins the driver made, and refuses what it refused;
# - sheet: of each line the driver loads cleanly, and of each case that
#   checks clean, shows exactly the pins the driver made;
# - the window (with PIMASK): its hal_gpio line for a few plans, copied on a
#   private X server, makes the plan's pins (as GPIOn: a machine without
#   GPIO chips writes a Pi 5's names, so these run on the Pi 5 chip).
# Usage: real_hal_gpio.sh PIMASK_CLI GPIO_SIM_VM [PIMASK]
set -euo pipefail
cli=$(realpath "$1")
vm=$(realpath "$2")
pimask=${3:+$(realpath "$3")}

fail() {
    echo "FAIL: $*"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cases"
count=0
add_case() {  # KIND CHIP LABEL HAL-TEXT
    count=$((count + 1))
    local dir
    dir=$work/cases/$(printf '%03d' "$count")
    mkdir "$dir"
    echo "$2" >"$dir/chip"
    echo "$1" >"$dir/kind"
    echo "$3" >"$dir/label"
    printf '%s\n' "$4" >"$dir/hal"
}

problems=0
report=()
# encode: CHIP|--out|--in
ENCODE=(
    "pi5||"
    "pi5|2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27|"
    "pi5||2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27"
    "pi5|2,3,14|15,7,8,9,10,11"
    "pi5|0,17|1,22"
    "pi5|17,18,27|22,23,4"
    "pi4||"
    "pi4|2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27|"
    "pi4||2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27"
    "pi4|2,3,14|15,7,8,9,10,11"
    "pi4|0,17|1,22"
    "pi4|17,18,27|22,23,4"
)
for row in "${ENCODE[@]}"; do
    IFS='|' read -r chip out in <<<"$row"
    if ! "$cli" encode --driver hal_gpio --names "$chip" --out "$out" --in "$in" \
        >"$work/encoded" 2>"$work/encode.err"; then
        problems=$((problems + 1))
        report+=("$chip encode --out '$out' --in '$in' DISAGREES: refused: $(cat "$work/encode.err")")
        continue
    fi
    add_case encode "$chip" "--out '$out' --in '$in'" "$(head -1 "$work/encoded")"
    grep -o '^hal_gpio\.[^ ]*' "$work/encoded" | sort >"$work/cases/$(printf '%03d' "$count")/listed" || true
done

# check: CHIP|HAL text ("\n" between lines)
CHECK=(
    'pi5|loadrt hal_gpio inputs= outputs=GPIO17\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio inputs=GPIO22 outputs=\nnet a hal_gpio.GPIO22-in'
    'pi5|loadrt hal_gpio outputs=GPIO17,BOGUS\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.BOGUS-out'
    'pi5|loadrt hal_gpio inputs=BOGUS,GPIO22\nnet a hal_gpio.GPIO22-in\nnet b hal_gpio.BOGUS-in'
    'pi5|loadrt hal_gpio outputs=gpio17\nnet a hal_gpio.gpio17-out\nnet b hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio outputs=SDA1,GPIO17\nnet a hal_gpio.SDA1-out\nnet b hal_gpio.GPIO17-out'
    'pi4|loadrt hal_gpio outputs=GPIO2,GPIO17\nnet a hal_gpio.GPIO2-out\nnet b hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio outputs=GPIO0,GPIO17\nnet a hal_gpio.GPIO0-out\nnet b hal_gpio.GPIO17-out'
    'pi4|loadrt hal_gpio inputs=ID_SD,ID_SCL outputs=ID_SDA\nnet a hal_gpio.ID_SCL-in\nnet b hal_gpio.ID_SDA-out'
    'pi5|loadrt hal_gpio inputs=GPIO17 outputs=GPIO17'
    'pi5|loadrt hal_gpio outputs=GPIO17,\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio inputs=GPIO22,\nnet a hal_gpio.GPIO22-in'
    'pi5|loadrt hal_gpio outputs=GPIO17,GPIO17\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio outputs=GPIO17 invert=GPIO17,GPIO18\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO18-out'
    'pi5|loadrt hal_gpio outputs=GPIO17 reset=GPIO17,GPIO27\nsetp hal_gpio.reset_ns 1000\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio outputs=GPIO17 reset=GPIO27\nsetp hal_gpio.reset_ns 1000\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio inputs="GPIO22,GPIO23" outputs="GPIO17"\nnet a hal_gpio.GPIO23-in-not\nnet b hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio "outputs=GPIO17, GPIO18"\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO18-out'
    'pi4|loadrt hal_gpio inputs=GPIO22 outputs=TXD1\nnet a hal_gpio.TXD1-out\nnet b hal_gpio.GPIO14-out\nnet c hal_gpio.GPIO22-out\nnet d hal_gpio.GPIO23-in'
    # Modifiers naming no line of inputs= or outputs= as written: ignored.
    'pi5|loadrt hal_gpio outputs=GPIO17 invert=BOGUS\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio outputs=GPIO17 reset=BOGUS\nsetp hal_gpio.reset_ns 1000\nnet a hal_gpio.GPIO17-out'
    'pi5|loadrt hal_gpio inputs=GPIO22 invert=GPIO23,,gpio22 pullup=GPIO0\nnet a hal_gpio.GPIO22-in\nnet b hal_gpio.GPIO23-in'
    'pi5|loadrt hal_gpio outputs=GPIO17 reset=,GPIO17\nsetp hal_gpio.reset_ns 1000\nnet a hal_gpio.GPIO17-out'
    'pi4|loadrt hal_gpio outputs=TXD1 reset=GPIO14\nsetp hal_gpio.reset_ns 1000\nnet a hal_gpio.TXD1-out'
)
# Each file ends as a machine's does, with the driver's functions in a thread.
threads='loadrt threads name1=servo-thread period1=1000000
addf hal_gpio.read servo-thread
addf hal_gpio.write servo-thread'
for row in "${CHECK[@]}"; do
    hal=$(printf '%b' "${row#*|}")
    tail=$threads
    case $hal in *reset=GPIO17*) tail+=$'\naddf hal_gpio.reset servo-thread' ;; esac
    add_case check "${row%%|*}" "" "$hal"$'\n'"$tail"
done

# fit --in-place of configurations that use GPIO 0 and 1: the rewritten
# file, run whole, makes exactly the pins fit lists and every net finds its
# pin. CHIP|HAL text
FIT=(
    'pi5|loadrt hal_gpio outputs=GPIO17\nnet a hal_gpio.GPIO17-out\nnet b hal_gpio.GPIO0-out\nnet c hal_gpio.GPIO1-in-not'
    'pi5|loadrt hal_gpio outputs=GPIO0,GPIO17 invert=GPIO0 reset=GPIO1\nnet b hal_gpio.GPIO1-out\nnet c hal_gpio.GPIO22-in'
    'pi4|loadrt hal_gpio outputs=TXD1\nnet a hal_gpio.TXD1-out\nnet b hal_gpio.ID_SDA-out\nnet c hal_gpio.ID_SCL-in'
    'pi4|loadrt hal_gpio inputs=ID_SCL invert=ID_SCL\nnet a hal_gpio.ID_SCL-in-not\nnet b hal_gpio.SDA1-out'
)
for row in "${FIT[@]}"; do
    chip=${row%%|*}
    printf '%b\n%s\n' "${row#*|}" "$threads" >"$work/fit.hal"
    if ! "$cli" fit --in-place --names "$chip" "$work/fit.hal" >"$work/fitted" 2>"$work/fit.err"; then
        problems=$((problems + 1))
        report+=("$chip fit '${row#*|}' DISAGREES: refused: $(cat "$work/fit.err")")
        continue
    fi
    [ "$(head -1 "$work/fit.hal")" = "$(head -1 "$work/fitted")" ] ||
        fail "fit --in-place wrote '$(head -1 "$work/fit.hal")' but printed '$(head -1 "$work/fitted")'"
    add_case fit "$chip" "" "$(cat "$work/fit.hal")"
    grep -o '^hal_gpio\.[^ ]*' "$work/fitted" | sort >"$work/cases/$(printf '%03d' "$count")/listed" || true
done

if [ -n "$pimask" ]; then
    "$(dirname "$0")/../e2e/window_gpio_lines.sh" "$pimask" "$work/window-lines" ||
        fail "the window's lines could not be had"
    while IFS='|' read -r out in line; do
        [ "$out" != - ] || out=
        [ "$in" != - ] || in=
        add_case window pi5 "--out '$out' --in '$in'" "$line"
        "$cli" encode --driver hal_gpio --names pi5 --out "$out" --in "$in" 2>/dev/null |
            grep -o '^hal_gpio\.[^ ]*' | sort >"$work/cases/$(printf '%03d' "$count")/listed" || true
    done <"$work/window-lines"
fi

"$vm" run "$work/cases" >"$work/transcript" || {
    cat "$work/transcript"
    fail "the emulated machine did not run the cases"
}

# The transcript's part for one case: halcmd's output, status and pins.
case_part() {  # NAME
    sed -n "/^@@ case $1\$/,/^@@ end $1\$/p" "$work/transcript"
}
real_pins() {  # NAME: the line pins the driver made
    case_part "$1" | sed -n 's/^@@ pins //p' | tr ' ' '\n' | grep -E '^hal_gpio\..*-(in|in-not|out)$' |
        sort || true
}
real_status() {
    case_part "$1" | sed -n 's/^@@ status //p'
}
# The lines halcmd reports an error at ("hal:LINE: ..."), one number a row.
real_errors() {
    case_part "$1" | sed -n 's/^@@ | hal:\([0-9]*\): .*/\1/p' | sort -un
}
check_errors() {  # FINDINGS FILE
    sed -n 's/^[^:]*:\([0-9]*\): error: .*/\1/p' "$1" | sort -un
}
decoded_pins() {  # DECODE OUTPUT
    grep -o 'hal_gpio\.[^ ]*' "$1" | sort || true
}
sheet_pins() {  # SHEET TABLE: the driver's pins it shows
    grep -oE 'hal_gpio\.[^ ]+-(in|in-not|out)( |$)' "$1" | tr -d ' ' | sort -u || true
}
sheets=0

for dir in "$work"/cases/*/; do
    name=$(basename "$dir")
    chip=$(cat "$dir/chip")
    kind=$(cat "$dir/kind")
    load=$(head -1 "$dir/hal")
    grep -q "^@@ case $name\$" "$work/transcript" || fail "case $name did not run"
    real=$(real_pins "$name")
    errors=$(real_errors "$name" | tr '\n' ' ')
    loads=yes
    case " $errors" in *" 1 "*) loads=no ;; esac
    verdict="loads"
    [ $loads = yes ] || verdict="refused"
    [ -z "$errors" ] || verdict+=", fails at lines $errors"
    ours=""
    problem=""
    # decode: the pins the driver made, or a refusal.
    if "$cli" decode --names "$chip" "$load" >"$work/decoded" 2>"$work/decode.err"; then
        [ $loads = yes ] || problem+=" decode reads a line the driver refuses;"
        [ $loads = no ] || [ "$(decoded_pins "$work/decoded")" = "$real" ] ||
            problem+=" decode reads pins '$(decoded_pins "$work/decoded" | tr '\n' ' ')';"
    else
        [ $loads = no ] || problem+=" decode refuses: $(cat "$work/decode.err");"
    fi
    # The wiring sheet of a line the driver loads cleanly shows exactly the
    # pins it made, and so does that of a whole case that checks clean.
    if [ $loads = yes ] && [ -z "$errors" ]; then
        if "$cli" sheet --format txt --names "$chip" "$load" >"$work/sheet" 2>/dev/null; then
            [ "$(sheet_pins "$work/sheet")" = "$real" ] ||
                problem+=" the sheet of the line shows '$(sheet_pins "$work/sheet" | tr '\n' ' ')';"
        else
            problem+=" no sheet of the line;"
        fi
        sheets=$((sheets + 1))
        if [ "$kind" = check ] && "$cli" sheet --format txt --names "$chip" "$dir/hal" \
            >"$work/sheet" 2>/dev/null; then
            [ "$(sheet_pins "$work/sheet")" = "$real" ] ||
                problem+=" the sheet of the case shows '$(sheet_pins "$work/sheet" | tr '\n' ' ')';"
            sheets=$((sheets + 1))
        fi
    fi
    case $kind in
        encode | window | fit)
            listed=$real
            [ ! -f "$dir/listed" ] || listed=$(cat "$dir/listed")
            ours="$(echo "$listed" | grep -c . || true) pins listed"
            [ $loads = yes ] && [ -z "$errors" ] || problem+=" the driver refuses the line;"
            [ "$listed" = "$real" ] ||
                problem+=" listed '$(echo "$listed" | tr '\n' ' ')', made '$(echo "$real" | tr '\n' ' ')';"
            ;;
        check)
            "$cli" check --names "$chip" "$dir/hal" >"$work/findings" 2>&1 || true
            found=$(check_errors "$work/findings" | tr '\n' ' ')
            ours="errors at lines ${found:-none}"
            if [ $loads = no ]; then
                # After a refused load every use fails too; the load line decides.
                case " $found" in *" 1 "*) ;; *) problem+=" check passes the load line;" ;; esac
            elif [ "$found" != "$errors" ]; then
                problem+=" check: $(grep -E ': (error|warning): ' "$work/findings" | tr '\n' ' ');"
            fi
            # A name the driver leaves out: the libgpiod 1 build may refuse
            # the load instead, and the finding must say what each build does.
            if grep -q 'no GPIO line is named' "$work/decode.err" &&
                ! grep -q ':1: warning: .*no GPIO line is named.*libgpiod 2.*libgpiod 1' "$work/findings"; then
                problem+=" check does not say what each build does with a name no line has;"
            fi
            ;;
    esac
    report+=("$(printf '%-4s %-6s %-66s | %-40s | %s' "$chip" "$kind" "$(tr '\n' ';' <"$dir/hal" |
        cut -c1-66)" "$verdict" "$ours")")
    if [ -n "$problem" ]; then
        problems=$((problems + 1))
        report+=("     DISAGREES:$problem")
        case_part "$name" | sed 's/^/     /'
    fi
done
printf '%s\n' "${report[@]}"
[ "$problems" -eq 0 ] || fail "$problems of $count lines disagree with the real hal_gpio"
echo "all $count lines agree with the real hal_gpio; $sheets wiring sheets show its pins"
