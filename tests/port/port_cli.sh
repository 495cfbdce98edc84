#!/usr/bin/env bash
# pimask-cli port from outside, on bad input: each refusal with its reason
# and exit status 2 and nothing written beside the configuration; a target
# that exists, one inside the configuration's folder, one whose folder is
# not writable; and SIGINT or SIGTERM at any moment of the writing, after
# which the port is complete or not there, and no hidden copy is left.
# Usage: port_cli.sh PIMASK_CLI
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}
for tool in setpriv diff; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# Only the configuration's own folder is there: nothing else was written.
nothing_written() {  # CASE
    [ "$(ls -A "$work/$1" | tr '\n' ' ')" = "mill " ] ||
        fail "$1: something was written: $(ls -A "$work/$1")"
}

refused() {  # CASE REASON HAL [OPTION...]
    local case=$1 reason=$2 hal=$3 status=0
    shift 3
    mkdir -p "$case/mill"
    printf '%b' "$hal" >"$case/mill/mill.hal"
    (cd "$case" && "$cli" port "$@" mill/mill.hal >out 2>err) || status=$?
    [ "$status" -eq 2 ] || fail "$case: status $status, not 2: $(cat "$case/err")"
    grep -qF -- "$reason" "$case/err" || fail "$case: the reason is not '$reason': $(cat "$case/err")"
    [ ! -s "$case/out" ] || fail "$case: stdout holds $(cat "$case/out")"
    rm "$case/out" "$case/err"
    nothing_written "$case"
    echo "refused: $case: $(cut -c 1-120 "$work/$case/mill/mill.hal" | head -0)$reason"
}

load='loadrt hal_parport cfg=0x378\naddf parport.0.read base-thread\naddf parport.0.write base-thread\n'
refused no-parport "loads no hal_parport" 'net a b\n'
refused doublestep "--driver hal_gpio" \
    "${load}net s parport.0.pin-02-out\nsetp parport.0.pin-02-out-reset 1\naddf parport.0.reset base-thread\n"
refused no-such-pin "does not make it" "${load}net a parport.0.pin-02-in\n"
refused no-equivalent "no equivalent" "${load}setp parport.0.debug2 1\n" --driver hal_gpio
refused check-refuses "check refuses the configuration" "${load}source missing.hal\n"
refused bad-cfg "cannot open port address 'lpt1'" 'loadrt hal_parport cfg=lpt1\n'
refused map-unused "DB25 pin 3 is not used" "${load}net a parport.0.pin-02-out\n" --map 3=GPIO17
refused map-twice "is given to two DB25 pins" \
    "${load}net a parport.0.pin-02-out\nnet b parport.0.pin-04-out\n" --map 2=17,4=GPIO17
refused map-no-line "not one of GPIO 2 to 27" "${load}net a parport.0.pin-02-out\n" --map 2=pin1
refused inside "inside it" "${load}net a parport.0.pin-02-out\n" --out mill/pi
refused into-itself "inside it" "${load}net a parport.0.pin-02-out\n" --out mill

good="${load}net x parport.0.pin-02-out   # step\n"

# A target that exists: a folder with a file, or a file, is left as it was;
# an empty folder takes the port.
mkdir -p exists/mill exists/mill-pi exists/other
printf '%b' "$good" >exists/mill/mill.hal
echo mine >exists/mill-pi/keep
echo mine >exists/other/file
for target in mill-pi other/file; do
    status=0
    (cd exists && "$cli" port --out "$target" mill/mill.hal >out 2>err) || status=$?
    [ "$status" -eq 2 ] && grep -q "exists and is not an empty folder" exists/err ||
        fail "a port over $target: status $status, $(cat exists/err)"
done
[ "$(cat exists/mill-pi/keep)" = mine ] && [ "$(cat exists/other/file)" = mine ] ||
    fail "the existing target changed"
mkdir exists/empty
(cd exists && "$cli" port --out empty mill/mill.hal >/dev/null) || fail "an empty folder is refused"
grep -q 'hal_pi_gpio.pin-07-out   # step' exists/empty/mill.hal || fail "the port is not in the empty folder"
[ -z "$(ls -A exists | grep '^\.')" ] || fail "a hidden copy is left: $(ls -A exists)"
echo "existing targets: refused over a folder with files and over a file, an empty folder taken"

# A folder nobody may write in: as root, the port runs as nobody there.
mkdir -p readonly/mill readonly/locked
printf '%b' "$good" >readonly/mill/mill.hal
chmod 755 "$work" readonly readonly/mill
chmod 644 readonly/mill/mill.hal
chmod 555 readonly/locked
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
status=0
(cd readonly && "${as_user[@]}" "$cli" port --out locked/pi mill/mill.hal >out 2>err) || status=$?
[ "$status" -eq 2 ] && grep -q "cannot make a folder beside" readonly/err ||
    fail "a read-only destination: status $status, $(cat readonly/err)"
[ -z "$(ls -A readonly/locked)" ] || fail "something was written into the read-only folder"
echo "read-only destination: $(sed 's/^pimask-cli: error: //' readonly/err | cut -c 1-100)"

# Ctrl-C and SIGTERM while a large folder is copied: complete or nothing.
mkdir -p big/mill
printf '%b' "$good" >big/mill/mill.hal
for i in $(seq 1 4000); do echo "$i" >"big/mill/notes-$i.txt"; done
(cd big && "$cli" port --out reference mill/mill.hal >/dev/null) || fail "the large folder does not port"
complete=0
interrupted=0
for delay in 0.01 0.02 0.04 0.06 0.08 0.1 0.15 0.2 0.3 0.5; do
    for signal in INT TERM; do
        rm -rf big/pi
        (cd big && exec "$cli" port --out pi mill/mill.hal >/dev/null 2>&1) &
        pid=$!
        sleep "$delay"
        kill -s "$signal" "$pid" 2>/dev/null || true
        wait "$pid" || true
        [ -z "$(ls -A big | grep '^\.')" ] || fail "SIG$signal after ${delay}s left $(ls -A big | grep '^\.')"
        if [ -e big/pi ]; then
            diff -r big/reference big/pi >/dev/null || fail "SIG$signal after ${delay}s left a half port"
            complete=$((complete + 1))
        else
            interrupted=$((interrupted + 1))
        fi
    done
done
[ "$interrupted" -gt 0 ] || fail "no signal came while the folder was written: make the folder larger"
echo "signals: $interrupted runs stopped with nothing written, $complete finished whole"
