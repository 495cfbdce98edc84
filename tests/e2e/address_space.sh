#!/usr/bin/env bash
# The program started under ever larger limits on its address space, 2 MiB
# apart, from where not even the loader can map its libraries up to where
# the window works three times in a row. Under every limit, within 20 s,
# it must end in one of:
#   - a working window: drawn (not black), Esc then ends it with status 0;
#   - the fatal-error box "pimask", drawn; Enter then ends it with 255;
#   - one line on stderr and status 255 (-1);
#   - below what the system's loader needs to map the libraries, the
#     loader's own one line and its status 127: nothing of the program runs.
# Never a hang, a crash, a black window or pages of warnings.
#
# Usage: address_space.sh PATH_TO_PIMASK
set -euo pipefail

pimask=${1:?usage: address_space.sh PATH_TO_PIMASK}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"
command -v import >/dev/null && command -v convert >/dev/null ||
    fail "ImageMagick's import and convert are missing (scripts/install-deps.sh installs them)"
e2e_log_bytes=2000

start_xvfb "$work" || fail "no X server"
# Qt's complaint about a missing runtime folder would be a second line.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# drawn WINDOW: the window's picture is mostly light, as the program draws
# it; a window Qt could not draw stays black.
drawn() {
    local mean
    import -window "$1" "png:$work/shot.png" 2>/dev/null || return 1
    mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:) || return 1
    awk -v m="$mean" 'BEGIN { exit !(m > 0.5) }'
}

# visible_window NAME_PATTERN: the id of a mapped window of that name, if any.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

# outcome KIB: starts the program under the limit and prints what it came to.
outcome() {
    local limit=$1 tries id status lines
    (ulimit -v "$limit" && exec env QT_QPA_PLATFORM=xcb "$pimask") >"$work/pimask.log" 2>&1 &
    PIMASK_PID=$!
    for ((tries = 0; tries < 200; tries++)); do
        if ! kill -0 "$PIMASK_PID" 2>/dev/null; then
            status=0
            wait "$PIMASK_PID" || status=$?
            PIMASK_PID=
            lines=$(wc -l <"$work/pimask.log")
            if [ "$status" -eq 255 ] && [ "$lines" -eq 1 ]; then
                echo "line"
            elif [ "$status" -eq 127 ] && [ "$lines" -eq 1 ] &&
                grep -q "error while loading shared libraries" "$work/pimask.log"; then
                echo "loader"
            else
                echo "status $status with $lines lines of output"
            fi
            return
        fi
        id=$(visible_window "^pimask\$")
        if [ -n "$id" ]; then
            # Drawn some time after it is mapped, on a busy machine later.
            wait_until 10 drawn "$id" || { echo "an undrawn error box"; return; }
            xdotool windowfocus --sync "$id" key Return 2>/dev/null || true
            status=0
            timeout 10 tail -s 0.02 --pid="$PIMASK_PID" -f /dev/null || kill "$PIMASK_PID" 2>/dev/null || true
            wait "$PIMASK_PID" || status=$?
            PIMASK_PID=
            [ "$status" -eq 255 ] && echo "box" || echo "an error box, then status $status"
            return
        fi
        id=$(visible_window "^Tolvane {14}Raspberry pi LinuxCNC\$")
        if [ -n "$id" ]; then
            if ! wait_until 10 drawn "$id"; then
                echo "a black window"
                return
            fi
            # Drawn, then the box may still come: the window works only if
            # Esc closes it.
            window=$id
            status=0
            xdotool windowfocus --sync "$id" key Escape 2>/dev/null || true
            timeout 10 tail -s 0.02 --pid="$PIMASK_PID" -f /dev/null || kill "$PIMASK_PID" 2>/dev/null || true
            wait "$PIMASK_PID" || status=$?
            PIMASK_PID=
            if [ "$status" -eq 0 ] && ! grep -q "QPainter\|out of memory" "$work/pimask.log"; then
                echo "window"
            else
                echo "a window, then status $status with $(wc -l <"$work/pimask.log") lines of output"
            fi
            return
        fi
        sleep 0.1
    done
    echo "still running 20 s later with $(wc -l <"$work/pimask.log") lines of output"
}

summary=()
working=0
for ((limit = 32768; working < 3; limit += 2048)); do
    ((limit <= 512 * 1024)) || fail "no working window even under a limit of 512 MiB"
    result=$(outcome "$limit")
    summary+=("$((limit / 1024)):$result")
    case $result in
        window) working=$((working + 1)) ;;
        line | loader | box) working=0 ;;
        *)
            echo "limits so far (MiB): ${summary[*]}" >&2
            fail "under an address-space limit of $limit KiB: $result"
            ;;
    esac
done
echo "PASS: every limit ended in a line, the box or a working window (MiB: ${summary[*]})"
