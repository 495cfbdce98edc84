#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal
# build, and the same suite under AddressSanitizer and UBSan; then the static
# checks, a bounded fuzzing run, the package test, and the arm64 and armhf
# builds with their tests under qemu and their packages. Any failure stops it
# with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh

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

# The Raspberry Pi builds: their CTest tests under qemu, then their package.
# Debian's cross compilers run on a PC; on a Pi the suites above already are
# that Pi's own build.
case "$(dpkg --print-architecture)" in
    arm64 | armhf) echo "== no cross builds on an ARM machine: the suites above ran on it natively" ;;
    *)
        for arch in arm64 armhf; do
            scripts/cross-build.sh "$arch"
            count=$(ctest --preset "cross-$arch" -N | sed -n 's/^Total Tests: //p')
            passed=$((passed + count + 1))
        done
        ;;
esac

# Reached only when everything passed: the CTest tests of both presets, the
# three gates, and the CTest tests and package of each cross build.
echo "test.sh: $passed passed, 0 failed"
