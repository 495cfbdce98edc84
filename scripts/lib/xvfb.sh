# A private X server for the scripts that drive, measure or photograph the
# window. Sourced, not run: it sources wait.sh and defines start_xvfb,
# stop_xvfb, wait_for_pimask_window, start_pimask and stop_pimask_and_xvfb.
#
# No window manager runs on it, so a top-level window has no frame and its
# origin is its client origin.

source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

XVFB_PID=

# start_xvfb WORK_DIR [WIDTHxHEIGHTxDEPTH]
# Starts Xvfb on a display number it picks itself (-displayfd, so parallel
# runs never collide), waits until it accepts clients and exports DISPLAY.
start_xvfb() {
    local work_dir=$1 screen=${2:-1280x800x24}
    local display_file="$work_dir/xvfb.display"
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp \
        3>"$display_file" >"$work_dir/xvfb.log" 2>&1 &
    XVFB_PID=$!

    # Xvfb writes the display number and a newline once it is ready.
    if wait_until --while-running "$XVFB_PID" 10 grep -qx '[0-9][0-9]*' "$display_file"; then
        export DISPLAY=":$(cat "$display_file")"
        return 0
    fi
    echo "Xvfb did not start:" >&2
    cat "$work_dir/xvfb.log" >&2
    return 1
}

# stop_xvfb: ends the server started by start_xvfb, if any.
stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# The caption of pimask's main window: "Tolvane", 14 blanks, "Raspberry pi LinuxCNC".
PIMASK_CAPTION="Tolvane$(printf '%14s' '')Raspberry pi LinuxCNC"

# wait_for_pimask_window PID SECONDS
# Prints the id of pimask's mapped main window once it is there. Fails after
# SECONDS, or as soon as the process PID has ended.
wait_for_pimask_window() {
    wait_until --while-running "$1" "$2" pimask_window_id
}

# pimask_window_id: prints the id of a mapped pimask main window, if any;
# fails when there is none.
pimask_window_id() {
    # xdotool matches a case-blind regular expression; the blanks make it
    # specific enough, and callers compare the exact caption afterwards.
    local ids
    ids=$(xdotool search --onlyvisible --name "^Tolvane {14}Raspberry pi LinuxCNC\$" 2>/dev/null) &&
        [ -n "$ids" ] || return 1
    echo "${ids%%$'\n'*}"
}

PIMASK_PID=

# start_pimask PROGRAM WORK_DIR [ARGUMENT...]
# Starts the program on the private server, its output in WORK_DIR/pimask.log,
# and sets PIMASK_PID.
start_pimask() {
    QT_QPA_PLATFORM=xcb "$1" "${@:3}" >"$2/pimask.log" 2>&1 &
    PIMASK_PID=$!
}

# stop_pimask_and_xvfb WORK_DIR
# For EXIT traps: ends the program and the server if they still run, and
# removes WORK_DIR.
stop_pimask_and_xvfb() {
    if [ -n "$PIMASK_PID" ] && kill "$PIMASK_PID" 2>/dev/null; then
        wait "$PIMASK_PID" 2>/dev/null || true
    fi
    PIMASK_PID=
    stop_xvfb
    rm -rf "$1"
}
