#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs them all at once, each
# for PIMASK_FUZZ_SECONDS seconds (default 60), starting from the seeds in
# fuzz/corpus/<target>/. New inputs go to a scratch directory; inputs that
# crash a target are kept in build/fuzz/crashes/. Fails if any target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh

seconds=${PIMASK_FUZZ_SECONDS:-60}
jobs=$(pimask_jobs 8)  # for the build; the targets all run at once

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
crashes=build/fuzz/crashes
mkdir -p "$crashes"

# Every target the build made runs, and each needs its seeds: a target left
# out of either list fails here instead of going unfuzzed.
targets=()
for program in build/fuzz/fuzz/*_fuzz; do
    targets+=("$(basename "$program" _fuzz)")
done
for target in "${targets[@]}"; do
    [ -d "fuzz/corpus/$target" ] || { echo "fuzz.sh: $target has no seeds in fuzz/corpus/$target/" >&2; exit 1; }
done
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    [ -x "build/fuzz/fuzz/${target}_fuzz" ] || { echo "fuzz.sh: fuzz/corpus/$target/ has no target" >&2; exit 1; }
done

echo "== fuzzing ${targets[*]} for ${seconds} s each, in parallel"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target"
    build/fuzz/fuzz/"${target}_fuzz" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$crashes/${target}-" \
        "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$scratch/$target.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} executions, passed"
    else
        failed=1
        echo "$target: FAILED (inputs kept in $crashes/)"
        tail -n 40 "$log"
    fi
done
exit "$failed"
