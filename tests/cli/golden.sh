#!/usr/bin/env bash
# pimask-cli's whole behaviour as seen from outside, kept byte for byte: for
# each command of the table below its exit status, stdout and stderr (and,
# for --in-place, the file it rewrote) go into one transcript, which must
# equal tests/cli/golden/expected.txt exactly.
#
# Usage: golden.sh compare|write CLI_COMMAND...
#   compare  runs the table and fails on any difference from expected.txt
#   write    writes expected.txt anew (only for a change of behaviour that is
#            meant, and then reviewed in the diff)
# CLI_COMMAND is pimask-cli, after its emulator in a cross build.
set -euo pipefail

mode=${1:?usage: golden.sh compare|write CLI_COMMAND...}
shift
cli=("$@")
[ ${#cli[@]} -gt 0 ] || { echo "golden.sh: pimask-cli missing" >&2; exit 2; }
case $mode in compare | write) ;; *) echo "golden.sh: unknown mode '$mode'" >&2; exit 2 ;; esac

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
expected=$here/golden/expected.txt

# One command a line, its arguments separated by '|'; each argument goes
# through printf %b, so that \e and \t can be written. decode names its
# machine and every command that reads hal_gpio names its line names, so that
# the transcript is the same on every machine, GPIO chips or not.
cases=(
    ""
    "--help"
    "-h"
    "--version"
    "frob"
    "--frob"
    "encode|--help"
    "encode"
    "encode|--out|17,18|--in|pin15,GPIO23"
    "encode|--out|2,3,4,12,14,15,18|--in|17,21,27|--hex"
    "encode|--out| 17, 18 |--in|"
    "encode|--driver|hal_gpio|--names|pi5|--out|pin11|--in|GPIO22,27"
    "encode|--driver=hal_gpio|--names=pi4|--out|2,14|--in|3"
    "encode|--out|17|--in|17"
    "encode|--out|28"
    "encode|--out|pin1"
    "encode|--out|abc"
    "encode|--out|17|--out|18"
    "encode|--out"
    "encode|--hex|--driver|hal_gpio|--names|pi5|--out|17"
    "encode|--driver|foo"
    "encode|--names|pi3|--out|17"
    "encode|--bogus"
    "encode|stray"
    "encode|--out|\e]0;title\a"
    "decode"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8"
    "decode|--arch|armhf|loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=0100000 exclude=-1"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=4294967296 exclude=0x3FF7FFF"
    "decode|--arch|armhf|loadrt hal_pi_gpio dir=4294967296 exclude=0x3FF7FFF"
    "decode|--arch=arm64|loadrt hal_pi_gpio dir=0x100008000 exclude=18446744073709551616"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=-4294967295 exclude=0"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir= exclude=0x4000000"
    "decode|--arch|arm64|loadrt hal_pi_gpio"
    "decode|--arch|arm64|loadrt|hal_pi_gpio|dir=0|exclude=0  # a comment"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=0x1G exclude=0"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=08 exclude=0"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=1 dir=2"
    "decode|--arch|arm64|loadrt hal_pi_gpio foo=1"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir"
    "decode|--arch|arm64|loadrt hal_parport cfg=0"
    "decode|--arch|arm64|loadrt hal_pi_gpio dir=0 exclude=\e[31m"
    "decode|--arch|amd64|loadrt hal_pi_gpio dir=0 exclude=0"
    "decode|--arch|arm64|--arch|armhf|loadrt hal_pi_gpio"
    "decode|--arch"
    "decode|--arch|arm64"
    "decode|--arch|arm64|--bogus|loadrt hal_pi_gpio"
    "decode|--arch|arm64|--|loadrt hal_pi_gpio dir=32768 exclude=66027519"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18 pullup=GPIO22"
    "decode|--names|pi4|--arch|arm64|loadrt hal_gpio inputs=SDA1 outputs=TXD1,GPIO17"
    "decode|--names|pi4|--arch|arm64|loadrt hal_gpio inputs=GPIO2"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 reset=GPIO17"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO17,GPIO17"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO17,"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO17 outputs=GPIO17"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO017"
    "decode|--names|pi5|--arch|arm64|loadrt hal_gpio inputs=GPIO28"
    "decode|--names|pi6|--arch|arm64|loadrt hal_gpio"
    "check"
    "check|--help"
    "check|--names|pi5|hal/driver-errors.hal"
    "check|--names|pi5|--ini|hal/driver-errors.ini|hal/driver-errors.hal"
    "check|--names|pi5|--ini=hal/driver-errors.ini|hal/driver-line-problems.hal"
    "check|--names|pi5|hal/fit-uses.hal"
    "check|--names|pi5|golden/mill.hal"
    "check|--names|pi5|golden/typo.hal"
    "check|--names|pi4|golden/gpio.hal"
    "check|--names|pi5|golden/gpio.hal"
    "check|--names|pi5|golden/machine.ini"
    "check|--names|pi5|golden/no-driver.hal"
    "check|--names|pi5|golden/mill.hal|golden/machine.ini"
    "check|--names|pi5|golden/missing.hal"
    "check|--names|pi5|--hex|golden/mill.hal"
    "check|--ini"
    "fit"
    "fit|-h"
    "fit|--names|pi5|hal/fit-uses.hal"
    "fit|--names|pi5|--hex|hal/fit-uses.hal"
    "fit|--names|pi5|--in-place|hal/fit-uses.hal"
    "fit|--names|pi5|--ini|hal/driver-errors.ini|hal/driver-errors.hal"
    "fit|--names|pi5|golden/mill.hal"
    "fit|--names|pi5|--in-place|golden/mill.hal"
    "fit|--names|pi5|golden/typo.hal"
    "fit|--names|pi5|--in-place|golden/typo.hal"
    "fit|--names|pi4|golden/gpio.hal"
    "fit|--names|pi4|--in-place|golden/gpio.hal"
    "fit|--names|pi5|golden/gpio.hal"
    "fit|--names|pi4|--hex|golden/gpio.hal"
    "fit|--names|pi5|--driver|hal_gpio|golden/mill.hal"
    "fit|--names|pi5|--driver|nope|golden/mill.hal"
    "fit|--names|pi5|golden/machine.ini"
    "fit|--names|pi5|--in-place|golden/machine.ini"
    "fit|--names|pi5|golden/no-driver.hal"
    "fit|--names|pi5|golden/mill.hal|golden/machine.ini"
    "fit|--names|pi5|golden/missing.hal"
    "fit|--names|pi5|--in-place|--in-place|golden/mill.hal"
    "port|--help"
    "port"
    "port|--dry-run|golden/parport.hal"
    "port|--dry-run|--driver|hal_gpio|--names|pi5|--map|3=GPIO17,2=pin13|golden/parport.hal"
    "port|--dry-run|--map|2=GPIO17,2=GPIO18|golden/parport.hal"
    "sheet"
    "sheet|--format|txt|--date|2027-01-01|--out|17,18|--in|pin15"
    "sheet|--format|txt|--date|2027-01-01|--names|pi4|--driver|hal_gpio|--out|2|--in|14"
    "sheet|--format|txt|--date|2027-01-01|--names|pi4|--driver|hal_gpio|--out|0|--in|GPIO1,17"
    "sheet|--format|txt|--date|2027-01-01|--out|0"
    "sheet|--format|txt|--date|2027-01-01|loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8"
    "sheet|--format|txt|--date|2027-01-01|--names|pi5|loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 invert=GPIO17"
    "sheet|--format|txt|--date|2027-01-01|--names|pi5|golden/machine.ini"
    "sheet|--format|txt|--date|2027-01-01|--names|pi5|hal/fit-uses.hal"
    "sheet|--format|txt|--date|2027-01-01|--names|pi5|golden/wired.hal"
    "sheet|--date|2027-01-01|--names|pi5|golden/wired.hal"
    "sheet|--format|txt|--date|2027-01-01|--driver|hal_gpio|golden/wired.hal"
    "sheet|--names|pi5|golden/mill.hal"
    "sheet|--names|pi5|golden/no-driver.hal"
    "sheet|--names|pi5|golden/missing.hal"
    "sheet|--driver|hal_gpio|loadrt hal_pi_gpio dir=0 exclude=0"
    "sheet|loadrt hal_pi_gpio dir=08 exclude=0"
    "sheet|--format|pdf|--out|17"
    "sheet|--date|yesterday|--out|17"
    "sheet|--out|17|golden/mill.hal"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The commands run in a copy of the fixtures, which --in-place may change, and
# name them by relative paths, which the findings repeat.
mkdir -p "$scratch/work/hal" "$scratch/work/golden" "$scratch/hallib"
find "$here/../hal/fixtures" -maxdepth 1 -type f -exec cp {} "$scratch/work/hal/" \;
find "$here/golden" -maxdepth 1 -type f ! -name expected.txt -exec cp {} "$scratch/work/golden/" \;
cp -r "$scratch/work" "$scratch/pristine"

transcript=$scratch/transcript.txt
# part TITLE FILE: the file's bytes under a heading that gives their count, so
# that a missing last line end shows too.
part() {
    printf -- '--- %s (%d bytes)\n' "$1" "$(wc -c <"$2")"
    cat "$2"
}
for case in "${cases[@]}"; do
    args=()
    if [ -n "$case" ]; then
        IFS='|' read -r -a raw <<<"$case"
        for word in "${raw[@]}"; do
            args+=("$(printf '%b' "$word")")
        done
    fi
    status=0
    # A fixed environment: C messages, the $(PIN) of driver-errors.hal, an
    # empty hallib folder.
    (cd "$scratch/work" && env LC_ALL=C PIN=12 HALLIB_DIR="$scratch/hallib" \
        "${cli[@]}" "${args[@]}" >"$scratch/out" 2>"$scratch/err") || status=$?
    {
        printf '=== pimask-cli %s\n' "$case"
        printf -- '--- status %d\n' "$status"
        part stdout "$scratch/out"
        part stderr "$scratch/err"
        for file in "$scratch/work"/*/*; do
            name=${file#"$scratch/work/"}
            if ! cmp -s "$file" "$scratch/pristine/$name"; then
                part "rewritten $name" "$file"
                cp "$scratch/pristine/$name" "$file"
            fi
        done
    } >>"$transcript"
done

if [ "$mode" = write ]; then
    cp "$transcript" "$expected"
    echo "wrote $expected for ${#cases[@]} commands"
    exit 0
fi
if ! cmp -s "$expected" "$transcript"; then
    echo "FAIL: pimask-cli's output differs from tests/cli/golden/expected.txt:"
    diff -u "$expected" "$transcript" | head -200 || true
    exit 1
fi
echo "PASS: pimask-cli's output for ${#cases[@]} commands is as recorded"
