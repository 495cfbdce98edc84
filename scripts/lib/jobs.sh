# How many jobs the scripts' builds and checks run at once. Sourced, not run.

# pimask_jobs [MOST]
# Prints PIMASK_JOBS when it is set, else the number of cores this process
# may use (as taskset leaves them), at most MOST. Fails, saying why, when
# PIMASK_JOBS is not a whole number of at least 1.
pimask_jobs() {
    if [ -n "${PIMASK_JOBS:-}" ]; then
        if [[ ! $PIMASK_JOBS =~ ^[1-9][0-9]*$ ]]; then
            echo "PIMASK_JOBS must be a whole number of at least 1, not '$PIMASK_JOBS'" >&2
            return 2
        fi
        echo "$PIMASK_JOBS"
        return 0
    fi
    local cores
    cores=$(nproc)
    if [ -n "${1:-}" ] && [ "$cores" -gt "$1" ]; then
        cores=$1
    fi
    echo "$cores"
}
