# Bounded waits for the scripts and the end-to-end tests. Sourced, not run.

# wait_until [--every STEP] [--while-running PID] SECONDS COMMAND [ARG...]
# Runs COMMAND, and again every STEP seconds (default 0.1), until it
# succeeds or SECONDS (a whole number) have passed on the clock; with
# --while-running, it also gives up as soon as process PID has ended.
# Returns 0 once COMMAND has succeeded, else 1. COMMAND runs in this shell,
# so a function can leave what it found in a variable.
wait_until() {
    local step=0.1 pid=
    while [ $# -gt 0 ]; do
        case "$1" in
            --every) step=$2 ;;
            --while-running) pid=$2 ;;
            *) break ;;
        esac
        shift 2
    done
    local seconds=$1
    shift
    if [[ ! $seconds =~ ^[0-9]+$ ]] || [ $# -eq 0 ]; then
        echo "usage: wait_until [--every STEP] [--while-running PID] SECONDS COMMAND [ARG...]" >&2
        return 2
    fi
    local deadline=$(($(wait_clock_us) + seconds * 1000000))
    while :; do
        if "$@"; then
            return 0
        fi
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            return 1
        fi
        if [ "$(wait_clock_us)" -ge "$deadline" ]; then
            return 1
        fi
        sleep "$step"
    done
}

# wait_clock_us: microseconds since the epoch (the digits of bash's
# EPOCHREALTIME, whose decimal point follows the locale).
wait_clock_us() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}
