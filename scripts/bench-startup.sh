#!/usr/bin/env bash
# Measures pimask's start-up time and peak memory against an empty Qt window
# on a private X server. Builds the bench preset first. Arguments are passed
# to the harness, e.g. --rounds 40.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
source scripts/lib/xvfb.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target startup_bench

work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
QT_QPA_PLATFORM=xcb build/bench/bench/startup/startup_bench "$@"
