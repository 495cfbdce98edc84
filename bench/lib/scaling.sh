# Sourced by the scaling benchmarks: the timing of one run and the table's
# ratio column.

# best_ms COMMAND...: the shortest of three runs of COMMAND, in ms. A run
# that fails ends the benchmark.
best_ms() {
    local best= run start ms
    for run in 1 2 3; do
        start=$(date +%s%N)
        "$@" || { echo "$(basename "$0"): $* fails" >&2; exit 1; }
        ms=$((($(date +%s%N) - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then
            best=$ms
        fi
    done
    echo "$best"
}

# growth SMALL LARGE: t(8 N) / t(N), one decimal.
growth() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b / (a > 0 ? a : 1) }'
}
