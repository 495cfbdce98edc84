#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal
# build, and the same suite under AddressSanitizer and UBSan; then the static
# checks, a bounded fuzzing run and the package test. Any failure stops it
# with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=${PIMASK_JOBS:-$(nproc)}
passed=0

for preset in dev asan; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    count=$(ctest --preset "$preset" -N | sed -n 's/^Total Tests: //p')
    passed=$((passed + count))
done

gates=(scripts/static-checks.sh scripts/fuzz.sh scripts/package-test.sh)
for gate in "${gates[@]}"; do
    "$gate"
    passed=$((passed + 1))
done

# Reached only when everything passed: the CTest tests of both presets and
# the three gates.
echo "test.sh: $passed passed, 0 failed"
