#!/usr/bin/env bash
# Runs a target's pimask-cli (under its emulator) and the build machine's on
# the same commands and fails on any difference in stdout, stderr or exit
# status. decode without --arch reads as the machine it runs on, so each
# decode is run with --arch arm64 and with --arch armhf instead (the
# defaults have their own unit test, run on each machine).
#
# Usage: compare_with_native.sh TARGET_ARCH NATIVE_CLI TARGET_COMMAND...
set -euo pipefail

arch=${1:?usage: compare_with_native.sh TARGET_ARCH NATIVE_CLI TARGET_COMMAND...}
native=${2:?native pimask-cli missing}
shift 2
target=("$@")
[ ${#target[@]} -gt 0 ] || { echo "target command missing" >&2; exit 2; }

# One command a line, its arguments separated by '|'.
cases=(
    "encode|--out|17,18|--in|pin15,GPIO23"
    "encode|--out|2,3,4,12,14,15,18|--in|17,21,27|--hex"
    "encode|--driver|hal_gpio|--out|pin11|--in|GPIO22,27"
    "encode|--out|17|--in|17"
    "encode|--out|28"
    "decode|loadrt hal_pi_gpio dir=0x13407 exclude=0x1F64BF8"
    "decode|loadrt hal_pi_gpio dir=0100000 exclude=-1"
    "decode|loadrt hal_pi_gpio dir=4294967296 exclude=0x3FF7FFF"
    "decode|loadrt hal_pi_gpio dir=0x100008000 exclude=18446744073709551616"
    "decode|loadrt hal_pi_gpio dir=-4294967295 exclude=0"
    "decode|--arch=armhf|loadrt hal_pi_gpio dir=4294967296 exclude=0x3FF7FFF"
    "decode|--arch|amd64|loadrt hal_pi_gpio dir=0 exclude=0"
    "decode|loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18 pullup=GPIO22"
    "decode|loadrt hal_pi_gpio dir=0x1G exclude=0"
    "sheet|--date|2027-01-02|--out|17,18|--in|22"
    "sheet|--format|txt|--date|2027-01-02|--names|pi5|loadrt hal_gpio inputs=GPIO22 outputs=GPIO17 invert=GPIO17"
    "--version"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run NAME COMMAND...: stdout, stderr and status into $scratch/NAME.*
run() {
    local name=$1 status=0
    shift
    "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
    echo "$status" >"$scratch/$name.status"
}

commands=()
for case in "${cases[@]}"; do
    if [[ $case == decode\|--arch* ]] || [[ $case != decode\|* ]]; then
        commands+=("$case")
    else
        commands+=("decode|--arch|arm64|${case#decode|}" "decode|--arch|armhf|${case#decode|}")
    fi
done

failed=0
for command in "${commands[@]}"; do
    IFS='|' read -r -a args <<<"$command"
    run native "$native" "${args[@]}"
    run target "${target[@]}" "${args[@]}"
    for part in out err status; do
        if ! cmp -s "$scratch/native.$part" "$scratch/target.$part"; then
            echo "DIFFERS ($part): pimask-cli ${args[*]}"
            diff "$scratch/native.$part" "$scratch/target.$part" | sed 's/^/    /' || true
            failed=1
        fi
    done
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "PASS: $arch pimask-cli writes the build machine's lines for ${#commands[@]} commands"
