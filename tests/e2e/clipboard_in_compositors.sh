#!/usr/bin/env bash
# The copied line after the window has closed, inside real wlroots
# compositors with XWayland, as on Raspberry Pi OS's desktop: headless
# sway (every release) and labwc (the releases whose archive has it). The
# compositor's own X window manager claims CLIPBOARD_MANAGER and keeps
# nothing, and lets an X client take the clipboard only while an X window
# has the focus.
#
# In each compositor: pimask started as the desktop starts it (DISPLAY and
# WAYLAND_DISPLAY set, no platform chosen) runs on XWayland; the line made
# by clicks is read back by wl-paste and xclip 0.5 s and 5 s after Esc, and
# after the window manager's close (Alt+F4, bound to the compositor's
# close); a Wayland program's copy ends the keeper. Then the same natively
# (QT_QPA_PLATFORM=wayland), read with wl-paste, the keys typed through
# the compositor's virtual keyboard.
#
# As root, the compositors and every client run as the user nobody (see
# lib/compositor.sh). Run under reap_orphans, as clipboard_after_close.sh.
#
# Usage: clipboard_in_compositors.sh PIMASK KEEPER
set -euo pipefail

usage="usage: clipboard_in_compositors.sh PIMASK KEEPER"
pimask_built=${1:?$usage}
keeper_built=${2:?$usage}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/frame.sh"
source "$here/lib/compositor.sh"

# sway is in every release; labwc only from Debian 13 on.
compositors=(sway)
[ "$(debian_codename)" = bookworm ] || compositors+=(labwc)
native_tools=(swaymsg)
[ "$(debian_codename)" = bookworm ] || native_tools+=(wlrctl)
require_tools "${compositors[@]}" "${native_tools[@]}" Xwayland xprop xdotool xclip wl-copy wl-paste wtype setpriv
echo "compositors on $(debian_codename): ${compositors[*]}"

install_for_user "$pimask_built" "$keeper_built"

keepers() {
    local dir first
    for dir in /proc/[0-9]*; do
        first=
        { IFS= read -r -d '' first <"$dir/cmdline"; } 2>/dev/null || true
        [ "$first" = "$keeper" ] && echo "${dir#/proc/}"
    done
    return 0
}

no_keeper() {
    [ -z "$(keepers)" ]
}

wait_for_no_keeper() {  # SECONDS
    wait_until --every 0.05 "$1" no_keeper
}

paste_wayland() { as_user timeout 10 wl-paste -n 2>&1 || true; }
paste_x11() { as_user timeout 10 xclip -o -selection clipboard 2>&1 || true; }

# expect_line READER WHEN LINE
expect_line() {
    local got
    got=$("paste_$1")
    [ "$got" = "$3" ] || fail "$compositor: $1 read '${got:0:100}' $2, not '$3'"
}

# line_is READER LINE, for wait_until: the copy reaches the compositor's
# clipboard a moment after 复制.
line_is() {
    [ "$("paste_$1")" = "$2" ]
}

start_pimask_as_user() {  # ENV...
    "${as_user_prefix[@]}" env -u QT_QPA_PLATFORM "$@" "$pimask" >"$work/pimask.log" 2>&1 &
    PIMASK_PID=$!
}

# The X11 runs: CLOSE is the command that closes the focused window.
check_x11_run() {  # HOW CLOSE...
    local how=$1 started
    shift
    start_pimask_as_user
    window=$(wait_for_pimask_window "$PIMASK_PID" 30) ||
        fail "$compositor: no window on XWayland ($DISPLAY)"
    click_pimask_controls "$window" "${PIMASK_TYPICAL_CLICKS[@]}" || fail "$compositor: clicking failed"
    wait_until 10 line_is wayland "$PIMASK_TYPICAL_LINE" || expect_line wayland "10 s after 复制" "$PIMASK_TYPICAL_LINE"
    as_user timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
    started=$(now_ms)
    "$@"
    expect_pimask_to_end 10 "after $how"
    closed_after_ms=$(($(now_ms) - started))
    sleep 0.5
    expect_line wayland "0.5 s after $how" "$PIMASK_TYPICAL_LINE"
    expect_line x11 "0.5 s after $how" "$PIMASK_TYPICAL_LINE"
    sleep 4.5
    expect_line wayland "5 s after $how" "$PIMASK_TYPICAL_LINE"
    expect_line x11 "5 s after $how" "$PIMASK_TYPICAL_LINE"
    [ "$(keepers | wc -l)" -eq 1 ] || fail "$compositor: $(keepers | wc -l) keepers run, not 1"
    as_user wl-copy "copied by a Wayland program"
    wait_for_no_keeper 5 || fail "$compositor: the keeper still runs 5 s after a Wayland program copied"
    expect_line wayland "after a Wayland program copied" "copied by a Wayland program"
    echo "ok: $compositor, XWayland, $how: ended ${closed_after_ms} ms after it; wl-paste and xclip read the line 0.5 s and 5 s later; the keeper ended when a Wayland program copied"
}

# Natively no X tool sees the window: once the compositor shows it, the
# keys are typed through the compositor's keyboard. From the first
# control, back over the four "set all" buttons and the result box to 结果,
# then on to 复制.
copy_keys=()
for ((step = 0; step < 7; step++)); do
    copy_keys+=(-M shift -k Tab -m shift)
done
copy_keys+=(-k space -k Tab -k space)

# new_line_copied, for wait_until: sets line to what the clipboard holds,
# a load line other than line_before.
line_before=
new_line_copied() {
    line=$(paste_wayland)
    [[ $line == "loadrt hal_pi_gpio "* && $line != "$line_before" ]]
}

# copy_natively: pimask, started natively, copies its line by the keys.
copy_natively() {
    wait_until --while-running "$PIMASK_PID" 30 native_window_shown pimask ||
        fail "$compositor: pimask showed no native window (or ended)"
    as_user wtype "${copy_keys[@]}"
    wait_until 10 new_line_copied ||
        fail "$compositor: natively, the keys put no line on the clipboard ('$line')"
}

check_native_run() {
    local started
    line=
    as_user wl-copy "copied before pimask started"
    start_pimask_as_user QT_QPA_PLATFORM=wayland
    copy_natively
    started=$(now_ms)
    as_user wtype -k Escape
    expect_pimask_to_end 10 "after Esc, natively"
    closed_after_ms=$(($(now_ms) - started))
    sleep 0.5
    expect_line wayland "0.5 s after Esc, natively" "$line"
    sleep 4.5
    expect_line wayland "5 s after Esc, natively" "$line"
    [ "$(keepers | wc -l)" -eq 1 ] || fail "$compositor: $(keepers | wc -l) keepers run natively, not 1"
    as_user wl-copy "copied by a Wayland program"
    wait_for_no_keeper 5 || fail "$compositor: the native keeper still runs 5 s after another program copied"
    echo "ok: $compositor, native Wayland, Esc: ended ${closed_after_ms} ms after it; wl-paste reads the line 0.5 s and 5 s later; the keeper ended when another program copied"
}

# keeper_kinds: "x11" or "wayland" for each keeper that runs.
keeper_kinds() {
    local pid
    for pid in $(keepers); do
        if tr '\0' '\n' <"/proc/$pid/cmdline" | grep -qx -- --wayland; then
            echo wayland
        else
            echo x11
        fi
    done
}

# An X11 keeper, then a native one that takes the clipboard from it (the X
# keeper ends: another program copied); then the compositor goes away,
# XWayland with it, and so does the native keeper.
check_compositor_end() {
    start_pimask_as_user
    window=$(wait_for_pimask_window "$PIMASK_PID" 30) || fail "$compositor: no window on XWayland"
    click_pimask_controls "$window" "${PIMASK_TYPICAL_CLICKS[@]}" || fail "$compositor: clicking failed"
    wait_until 10 line_is x11 "$PIMASK_TYPICAL_LINE" ||
        expect_line x11 "10 s after 复制" "$PIMASK_TYPICAL_LINE"
    as_user timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
    xdotool key Escape
    expect_pimask_to_end 10 "after Esc"
    [ "$(keeper_kinds)" = x11 ] || fail "$compositor: keepers '$(keeper_kinds)' run, not one on X11"

    line=
    line_before=$PIMASK_TYPICAL_LINE
    start_pimask_as_user QT_QPA_PLATFORM=wayland
    copy_natively
    line_before=
    as_user wtype -k Escape
    expect_pimask_to_end 10 "after Esc, natively"
    only_native_keeper() { [ "$(keeper_kinds)" = wayland ]; }
    wait_until 5 only_native_keeper ||
        fail "$compositor: keepers '$(keeper_kinds)' run after the native copy, not one on Wayland"

    stop_compositor
    wait_for_no_keeper 5 || fail "$compositor: a keeper still runs 5 s after the compositor ended"
    echo "ok: $compositor: the X11 keeper ended when the native one took over; that one ended with the compositor"
}

for compositor in "${compositors[@]}"; do
    start_compositor "$compositor"
    check_x11_run Esc xdotool key Escape
    check_x11_run "the window manager's close" as_user wtype -M alt -k F4 -m alt
    check_native_run
    check_compositor_end
done

echo "PASS: the copied line outlives the window in ${compositors[*]}"
