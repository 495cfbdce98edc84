#!/usr/bin/env bash
# How the window copes with a configuration of many findings, against
# `pimask-cli check` on the same file: for each N, a HAL file of a load line
# (36 findings of its own) and N - 36 uses of a pin no load line creates,
# each one finding, 20 to a net line (what halcmd takes) (so 209706 findings stay under the
# window's 4 MiB), opened as
# `pimask FILE` on a private X server without a window manager. Reported:
# check's time and peak memory; the window's time from start to its window
# mapped, the longest it then leaves a _NET_WM_PING unanswered over 5 s
# ("frozen"), the longest while its findings window is resized twice, its
# peak memory, and the ratios of the window's time to map and peak memory
# to check's.
#
# Usage: bench/findings_window.sh PIMASK PIMASK_CLI PING_WATCH [N...]
# (PING_WATCH is build/bench/bench/findings/ping_watch; N defaults to
# 100000 and 209706.)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh

usage="usage: bench/findings_window.sh PIMASK PIMASK_CLI PING_WATCH [N...]"
pimask=$(realpath "${1:?$usage}")
cli=$(realpath "${2:?$usage}")
ping_watch=$(realpath "${3:?$usage}")
shift 3
sizes=("${@:-100000}")
[ $# -gt 0 ] || sizes=(100000 209706)

work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1920x1080x24

now_ms() { echo $(($(date +%s%N) / 1000000)); }

printf '%8s %9s %9s %9s %9s %9s %9s %9s %7s %7s\n' N check_s check_MiB map_s frozen_ms \
    resize_ms peak_MiB findings map/chk mem/chk
for n in "${sizes[@]}"; do
    file="$work/many-$n.hal"
    {
        echo "loadrt hal_pi_gpio dir=0 exclude=0"
        awk -v uses=$((n - 36)) 'BEGIN {
            for (i = 0; i < uses; i += 20) {
                line = "net s" i
                for (j = i; j < i + 20 && j < uses; j++) line = line " hal_pi_gpio.x" j % 20
                print line
            } }'
    } >"$file"
    /usr/bin/time -f '%e %M' -o "$work/check.time" "$cli" check "$file" >"$work/check.out" || true
    # time says first that check exited with status 1 (it found errors).
    read -r check_s check_kib < <(tail -1 "$work/check.time")
    findings=$(wc -l <"$work/check.out")

    start=$(now_ms)
    /usr/bin/time -f '%M' -o "$work/window.mem" "$pimask" "$file" >/dev/null 2>&1 &
    time_pid=$!
    pimask_pid=
    wait_until 5 eval 'pimask_pid=$(pgrep -P "$time_pid")'
    window=$(wait_for_pimask_window "$pimask_pid" 600) || { echo "N=$n: no window" >&2; exit 1; }
    map_ms=$(($(now_ms) - start))
    read -r _ frozen < <("$ping_watch" "$window" 5)
    findings_window=$(xdotool search --onlyvisible --name '^检查结果  Findings$') ||
        { echo "N=$n: no findings window" >&2; exit 1; }
    findings_window=${findings_window%%$'\n'*}
    ("$ping_watch" "$window" 8 >"$work/resize.ping") &
    watch_pid=$!
    sleep 0.5
    xdotool windowsize "$findings_window" 700 400
    sleep 0.5
    xdotool windowsize "$findings_window" 900 300
    wait "$watch_pid"
    read -r _ resize <"$work/resize.ping"
    kill "$pimask_pid"
    wait "$time_pid" || true
    peak_kib=$(tail -1 "$work/window.mem")
    awk -v n="$n" -v cs="$check_s" -v ck="$check_kib" -v m="$map_ms" -v f="$frozen" \
        -v r="$resize" -v pk="$peak_kib" -v fi="$findings" 'BEGIN {
        printf "%8d %9.2f %9.0f %9.2f %9d %9d %9.0f %9d %7.1f %7.1f\n", n, cs, ck / 1024,
            m / 1000, f, r, pk / 1024, fi, (m / 1000) / (cs > 0.01 ? cs : 0.01), pk / ck }'
done
