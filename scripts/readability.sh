#!/usr/bin/env bash
# Measures down to which window scale the captions stay readable: the
# window is drawn at factors from 1 down to 0.40, and Tesseract reads each
# caption back (bench/readability/score.py says how it is scored). Builds
# the bench preset first. Not part of the test command.
#
# Usage: scripts/readability.sh [FACTOR...]   (default 1.00 0.95 ... 0.40)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target readability_shots

factors=("$@")
if [ ${#factors[@]} -eq 0 ]; then
    mapfile -t factors < <(seq -f '%.2f' 1.00 -0.05 0.40)
fi
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
build/bench/bench/readability/readability_shots "$shots" 1.00 "${factors[@]}"
python3 bench/readability/score.py "$shots"
