#!/usr/bin/env bash
# How the time of `pimask-cli port` grows with a configuration's size: a
# HAL file of N lines (a hal_parport line, nets on its pins, inverted
# outputs, and lines of other components that the port keeps byte for
# byte), ported to each driver and written, at N and at 8 N. Prints the
# times (best of three) and the ratio t(8 N) / t(N): about 8 when the time
# grows linearly, 64 when it grows with the square.
# Usage: bench/port_scaling.sh [PIMASK_CLI] [N]   (default: the bench
# build's pimask-cli, N = 10000)
set -euo pipefail
cli=$(realpath "${1:-build/bench/cli/pimask-cli}")
base=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/scaling.sh"

# machine N: a folder holding a HAL file of N lines.
machine() {
    mkdir -p "$work/m$1"
    {
        echo 'loadrt hal_parport cfg="0x378 0x278 in"'
        echo 'addf parport.0.read base-thread 1'
        echo 'addf parport.1.read base-thread 1'
        echo 'addf parport.0.write base-thread -1'
        awk -v n="$1" 'BEGIN {
            for (i = 5; i <= n; i++) {
                k = i % 10
                if (k == 0) printf "net out%d parport.%d.pin-%02d-out\n", i, i % 2 * 0, 2 + i % 8
                else if (k == 1) printf "setp parport.0.pin-%02d-out-invert %d\n", 2 + i % 8, i % 2
                else if (k == 2) printf "net in%d parport.1.pin-%02d-in-not  # inverted\n", i, 2 + i % 8
                else printf "net s%d c%d.out => c%d.in   # kept as it is\n", i, i, i
            }
        }'
    } >"$work/m$1/machine.hal"
    # A pin is in one net only: the nets on parport pins above repeat
    # names, which check refuses; give each pin one net and keep the rest.
    awk '!($1 == "net" && $3 ~ /^parport\./ && seen[$3]++)' "$work/m$1/machine.hal" >"$work/m$1/t" &&
        mv "$work/m$1/t" "$work/m$1/machine.hal"
    echo "$work/m$1/machine.hal"
}

# port_once DRIVER FILE: one port of FILE into a new folder.
port_once() {
    rm -rf "$work/out"
    "$cli" port --driver "$1" --names pi5 --out "$work/out" "$2" >/dev/null
}

printf '%-12s %8s %10s %10s %8s\n' driver N 'ms (N)' 'ms (8 N)' ratio
small_file=$(machine "$base")
large_file=$(machine $((base * 8)))
for driver in hal_pi_gpio hal_gpio; do
    small=$(best_ms port_once "$driver" "$small_file")
    large=$(best_ms port_once "$driver" "$large_file")
    printf '%-12s %8d %10d %10d %8s\n' "$driver" "$base" "$small" "$large" \
        "$(growth "$small" "$large")"
done
