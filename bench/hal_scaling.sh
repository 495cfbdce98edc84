#!/usr/bin/env bash
# How the time of `pimask-cli check` grows with a configuration's size: an
# INI with N [HAL]HALFILE entries, and a HAL file with N [SECTION]KEY
# references into an INI of N keys, each at N and at 8 N. Prints the times
# (best of three) and the ratio t(8 N) / t(N): about 8 when the time grows
# linearly, 64 when it grows with the square.
# Usage: bench/hal_scaling.sh [PIMASK_CLI] [N]   (default: the bench
# build's pimask-cli, N = 5000)
set -euo pipefail
cli=$(realpath "${1:-build/bench/cli/pimask-cli}")
base=${2:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/scaling.sh"

# halfiles N: an INI whose N HALFILE entries each name a one-line HAL file.
halfiles() {
    echo 'setp a 1' >"$work/one.hal"
    {
        echo '[HAL]'
        head -n "$1" < <(yes 'HALFILE = one.hal')
    } >"$work/halfiles.ini"
    echo "$work/halfiles.ini"
}

# references N: an INI of N keys and a HAL file that refers to each of them.
references() {
    {
        echo '[HAL]'
        echo 'HALFILE = refs.hal'
        echo '[VALUES]'
        seq 1 "$1" | awk '{ print "K" $1 " = " $1 }'
    } >"$work/refs.ini"
    seq -f 'setp a [VALUES]K%g' 1 "$1" >"$work/refs.hal"
    echo "$work/refs.ini"
}

# check_once FILE: one check of FILE; its findings do not matter here.
check_once() {
    "$cli" check "$1" >/dev/null 2>&1 || true
}

printf '%-24s %8s %10s %10s %8s\n' configuration N 'ms (N)' 'ms (8 N)' ratio
for shape in ${PIMASK_SHAPES:-halfiles references}; do
    small=$(best_ms check_once "$($shape "$base")")
    large=$(best_ms check_once "$($shape $((base * 8)))")
    printf '%-24s %8d %10d %10d %8s\n' "$shape" "$base" "$small" "$large" \
        "$(growth "$small" "$large")"
done
