# What the tests of `fit --in-place` share. Sourced, not run, right after
# `set -euo pipefail`, with the program as $1: the shell tests' frame
# (cli, $work, fail), then write_mill and expect_file.

source "$(dirname "${BASH_SOURCE[0]}")/../frame.sh"

# write_mill FILE [PADDING_LINES]: a five-line configuration whose load line
# is wrong for its pins (GPIO27 is used as an input but excluded), then
# PADDING_LINES setp lines, so that reading and checking it takes a while.
write_mill() {
    {
        printf '%s\n' 'loadrt hal_pi_gpio dir=32768 exclude=66027519' \
            'addf hal_pi_gpio.read servo-thread' 'addf hal_pi_gpio.write servo-thread' \
            'net x-step hal_pi_gpio.pin-11-out' 'net x-home hal_pi_gpio.pin-13-in'
        local i
        for ((i = 0; i < ${2:-0}; i++)); do
            echo "setp spindle.$i.scale 1"
        done
    } >"$1"
}

# expect_file FILE WHAT EXPECTED...: FILE's bytes are those of one of the
# EXPECTED files; WHAT says when.
expect_file() {
    local file=$1 what=$2 expected
    shift 2
    for expected in "$@"; do
        cmp -s "$file" "$expected" && return 0
    done
    echo "--- $file, $what:" >&2
    head -n 3 "$file" >&2
    fail "$file is none of the expected files $what"
}

# No hidden copy may stay beside a rewritten file.
expect_no_temporary() {
    local left
    left=$(find "$1" -maxdepth 1 -name '.*.pimask-*')
    [ -z "$left" ] || fail "temporary files left behind $2: $left"
}

now_ns() {
    date +%s%N
}
