# What the shell tests of pimask-cli share. Sourced, not run, right after
# `set -euo pipefail`, with the program as $1: sets cli, makes the scratch
# folder $work (removed on any exit) and defines fail.

cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
