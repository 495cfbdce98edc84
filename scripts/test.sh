#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal
# build, and the same suite under AddressSanitizer and UBSan; then the static
# checks and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

for preset in dev asan; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

scripts/static-checks.sh
scripts/fuzz.sh
scripts/package-test.sh
