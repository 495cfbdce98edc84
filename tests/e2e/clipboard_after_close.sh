#!/usr/bin/env bash
# What becomes of the copied line when the window closes, driven as a person
# would on private X servers.
#
# Without a clipboard manager, the clipboard keeper takes the line over: it
# reads back whole (a megabyte too, also pasted into a Qt window) after the
# window has gone, two cycles leave one keeper, and the keeper ends when
# another program copies or the X server goes away. Nothing is started when
# pimask does not own the clipboard as it closes. A clipboard manager
# that claims CLIPBOARD_MANAGER is not trusted: with one that never
# answers, the window still ends at once and the keeper serves the line;
# with a real one (Xfce's settings daemon) the line survives too.
#
# Run under reap_orphans, which reaps what pimask leaves behind as a desktop
# session does, so an ended keeper is gone from /proc at once.
#
# Usage: clipboard_after_close.sh PIMASK KEEPER SELECTION_OWNER
set -euo pipefail

pimask=${1:?usage: clipboard_after_close.sh PIMASK KEEPER SELECTION_OWNER}
keeper=$(realpath "${2:?the clipboard keeper program}")
selection_owner=${3:?the selection_owner program}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip weston dbus-daemon xfsettingsd

# The live keepers on this test's X server: found by the program they run
# and the display in their environment. Builtins only, so a scan is quick.
keepers() {
    local dir first
    for dir in /proc/[0-9]*; do
        first=
        { IFS= read -r -d '' first <"$dir/cmdline"; } 2>/dev/null || true
        [ "$first" = "$keeper" ] || continue
        grep -qzxF "DISPLAY=$DISPLAY" "$dir/environ" 2>/dev/null || continue
        echo "${dir#/proc/}"
    done
}

# wait_for_keepers COUNT SECONDS: until exactly COUNT keepers run.
wait_for_keepers() {
    wait_until --every 0.05 "$2" keepers_are "$1"
}
keepers_are() {  # COUNT
    [ "$(keepers | wc -l)" -eq "$1" ]
}

# copy_elsewhere TEXT: another program takes the clipboard.
copy_elsewhere() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
}

# clipboard_is FILE: the clipboard holds exactly FILE's bytes.
clipboard_is() {
    timeout 10 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
        cmp -s "$1" "$work/clipboard"
}

# wait_for_clipboard FILE SECONDS
wait_for_clipboard() {
    wait_until "$2" clipboard_is "$1"
}

expect_clipboard() {  # FILE WHEN
    clipboard_is "$1" ||
        fail "$2: the clipboard holds $(head -c 80 "$work/clipboard" | od -An -c | tr -s ' ' | head -c 200) instead of '$(head -c 80 "$1")'"
}

text_file() {  # NAME TEXT: a file holding TEXT, no line end
    printf '%s' "$2" >"$work/$1"
    echo "$work/$1"
}

window=
open_window() {
    start_pimask "$pimask" "$work"
    await_pimask_window
}

click() {  # NAME...
    click_pimask_controls "$window" "$@" || fail "clicking in the window failed"
}

# --- No clipboard manager -------------------------------------------------
start_xvfb "$work" || fail "no X server"
[ "$("$selection_owner" CLIPBOARD_MANAGER)" = none ] || fail "a clipboard manager runs on the new X server"

# As on Raspberry Pi OS's Wayland desktop: a compositor (Weston, headless)
# beside the X server that XWayland would be. Started with no platform
# chosen, where Qt itself would pick Wayland, the window goes to the X
# server. Closing it without a copy starts nothing and leaves the clipboard
# alone.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=wayland-test \
    --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
kill_at_exit $!
wait_until 10 test -S "$work/runtime/wayland-test" || fail "weston did not start: $(cat "$work/weston.log")"
before=$(text_file before "copied before pimask started")
copy_elsewhere "copied before pimask started"
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test \
    XDG_RUNTIME_DIR="$work/runtime" "$pimask" >"$work/pimask.log" 2>&1 &
PIMASK_PID=$!
window=$(wait_for_pimask_window "$PIMASK_PID" 30) ||
    fail "on a Wayland desktop with an X server, pimask showed no window on the X server"
close_pimask_with_esc 10
[ -z "$(keepers)" ] || fail "a keeper started although nothing was copied"
expect_clipboard "$before" "closed without a copy"
echo "ok: on a Wayland desktop it chose X11; closed without a copy: status 0 after ${closed_after_ms} ms, no keeper, clipboard untouched"

# The typical use, then Esc: the line outlives the window.
typical=$(text_file typical "$PIMASK_TYPICAL_LINE")
open_window
click "${PIMASK_TYPICAL_CLICKS[@]}"
wait_for_clipboard "$typical" 10 || fail "the clipboard does not hold the line 10 s after 复制"
close_pimask_with_esc 10
wait_for_keepers 1 5 || fail "$(keepers | wc -l) keepers run after the close, not 1"
first_keeper=$(keepers)
keeper_memory=$(sed -n 's/^VmRSS:[[:space:]]*//p' "/proc/$first_keeper/status")
sleep 0.5
expect_clipboard "$typical" "half a second after the close"
# The hang-up of a terminal that closes is ignored.
kill -HUP "$first_keeper"
sleep 2.5
[ "$(keepers)" = "$first_keeper" ] || fail "the keeper ended on SIGHUP"
expect_clipboard "$typical" "three seconds after the close"
echo "ok: copy, Esc: status 0 after ${closed_after_ms} ms; the line reads back 0.5 s and 3 s later, also after a SIGHUP (keeper: $keeper_memory resident)"

# A second cycle takes over from the first keeper.
start=$(text_file start "$PIMASK_START_LINE")
open_window
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$start" 10 || fail "the second copy did not reach the clipboard"
close_pimask_with_esc 10
wait_for_keepers 1 5 || fail "$(keepers | wc -l) keepers run after two cycles, not 1"
[ "$(keepers)" != "$first_keeper" ] || fail "the first keeper still serves after the second cycle"
expect_clipboard "$start" "after the second cycle"
echo "ok: two cycles leave one keeper, serving the second line"

# Another program copies: the keeper ends.
other=$(text_file other "copied by another program")
copied_at=$(now_ms)
copy_elsewhere "copied by another program"
wait_for_keepers 0 5 || fail "the keeper still runs 5 s after another program copied"
echo "ok: the keeper ended $(($(now_ms) - copied_at)) ms after another program copied"
expect_clipboard "$other" "after another program copied"

# Copied, but another program copied afterwards: nothing is kept.
open_window
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$start" 10 || fail "the copy did not reach the clipboard"
later=$(text_file later "copied later by another program")
copy_elsewhere "copied later by another program"
wait_for_clipboard "$later" 10 || fail "the other program's copy did not reach the clipboard"
close_pimask_with_esc 10
[ -z "$(keepers)" ] || fail "a keeper started although another program had copied since"
expect_clipboard "$later" "after a close when another program had copied since"
echo "ok: another program's later copy stays; no keeper"

# A line of a megabyte goes through INCR in both directions.
head -c $((1 << 20)) < <(yes 1234567890 | tr -d '\n') >"$work/digits"
copy_elsewhere "$(cat "$work/digits")"
{ printf 'loadrt hal_pi_gpio dir='; cat "$work/digits"; printf ' exclude=0'; } >"$work/huge"
open_window
click 十进制编辑框
xdotool key --window "$window" ctrl+a ctrl+v
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$work/huge" 30 || fail "the megabyte line did not reach the clipboard"
close_pimask_with_esc 10
wait_for_keepers 1 5 || fail "no keeper for the megabyte line"
expect_clipboard "$work/huge" "the megabyte line after the close"
echo "ok: a line of $(stat -c %s "$work/huge") bytes reads back whole after the close (${closed_after_ms} ms to close)"

# A Qt program pastes it from the keeper, as an editor would.
{ printf 'loadrt hal_pi_gpio dir='; cat "$work/huge"; printf ' exclude=0'; } >"$work/huger"
open_window
click 十进制编辑框
xdotool key --window "$window" ctrl+a ctrl+v
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$work/huger" 30 || fail "pasting the kept megabyte line into a window failed"
close_pimask_with_esc 10
wait_for_keepers 1 5 || fail "no keeper for the pasted megabyte line"
expect_clipboard "$work/huger" "the pasted megabyte line after the close"
echo "ok: the kept megabyte line pastes whole into another window"

# A clipboard manager that claims CLIPBOARD_MANAGER and never answers (as
# Debian 12's xfce4-clipman does): Qt would wait 5 s at exit for it.
"$selection_owner" --hold CLIPBOARD_MANAGER >"$work/hold" 2>&1 &
kill_at_exit $!
wait_until 10 test -s "$work/hold" || true
[ "$(cat "$work/hold")" = held ] || fail "no silent clipboard manager: $(cat "$work/hold")"
open_window
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$start" 10 || fail "the copy did not reach the clipboard"
close_pimask_with_esc 3
wait_for_keepers 1 5 || fail "$(keepers | wc -l) keepers run beside a silent clipboard manager, not 1"
sleep 0.5
expect_clipboard "$start" "half a second after the close, beside a silent clipboard manager"
echo "ok: beside a clipboard manager that never answers: status 0 after ${closed_after_ms} ms, the keeper serves the line"

# The X server goes away: so does the keeper.
stop_xvfb
wait_for_keepers 0 5 || fail "the keeper still runs 5 s after its X server ended"
echo "ok: the keeper ended with its X server"

# --- A real clipboard manager ---------------------------------------------
start_xvfb "$work" || fail "no second X server"
# Xfce's settings daemon owns CLIPBOARD_MANAGER and saves what a closing
# program hands it. It wants a session bus; both keep their files in the
# scratch directory, and the accessibility bus stays off.
mkdir -p "$work/home"
session_env=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
    XDG_RUNTIME_DIR="$work/runtime" NO_AT_BRIDGE=1)
: >"$work/bus"
"${session_env[@]}" dbus-daemon --session --nofork --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
kill_at_exit $!
wait_until 10 test -s "$work/bus" || fail "the session bus did not start: $(cat "$work/dbus.log")"
"${session_env[@]}" DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")" \
    xfsettingsd --no-daemon --disable-wm-check >"$work/xfsettingsd.log" 2>&1 &
kill_at_exit $!
manager_runs() {
    [ "$("$selection_owner" CLIPBOARD_MANAGER)" != none ]
}
wait_until 30 manager_runs ||
    fail "xfsettingsd took no CLIPBOARD_MANAGER in 30 s: $(cat "$work/xfsettingsd.log")"

open_window
click "${PIMASK_COPY_CLICKS[@]}"
wait_for_clipboard "$start" 10 || fail "the copy did not reach the clipboard"
close_pimask_with_esc 10
sleep 0.5
expect_clipboard "$start" "half a second after the close, beside a clipboard manager"
sleep 4.5
expect_clipboard "$start" "five seconds after the close, beside a clipboard manager"
echo "ok: with a clipboard manager: status 0 after ${closed_after_ms} ms, the line reads back 0.5 s and 5 s later ($(keepers | wc -l) keeper)"

echo "PASS: the copied line outlives the window"
