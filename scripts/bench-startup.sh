#!/usr/bin/env bash
# Measures pimask's start-up time and peak memory against an empty Qt window
# on a private X server, without a session bus and on a private one.
# Builds the bench preset first. Arguments are passed to the harness, e.g.
# --rounds 40.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
source scripts/lib/wait.sh
source scripts/lib/xvfb.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh
command -v dbus-daemon >/dev/null || { echo "bench-startup: dbus-daemon is missing" >&2; exit 1; }
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target startup_bench

work=$(mktemp -d)
bus_pid=
trap '[ -z "$bus_pid" ] || kill "$bus_pid"; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
# An empty runtime folder: no bus socket there for the runs without a bus.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
bus_pid=$!
wait_until --while-running "$bus_pid" 10 test -s "$work/bus" || { echo "bench-startup: the session bus did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb build/bench/bench/startup/startup_bench --bus "$(head -n 1 "$work/bus")" "$@"
