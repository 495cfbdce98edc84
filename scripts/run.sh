#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh --build-only
cmake --preset release
cmake --build --preset release -j "$jobs"
exec build/release/app/pimask
