#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --build-only
cmake --preset release
cmake --build --preset release -j "${PIMASK_JOBS:-$(nproc)}"
exec build/release/app/pimask
