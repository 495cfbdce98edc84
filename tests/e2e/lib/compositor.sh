# Headless wlroots compositors with XWayland for the end-to-end tests.
# Sourced, not run, after frame.sh (it uses $work, fail and kill_at_exit).
# It defines as_user, install_for_user, start_compositor and
# stop_compositor, and sets pimask, keeper and user.
#
# sway refuses to run as root, and a desktop runs as a user: when the tests
# run as root (as CI does), the compositor and every client run as the
# unprivileged user nobody, from copies of the programs in the scratch
# directory, which that user can reach.

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/apt.sh"

# install_for_user PIMASK [KEEPER]: copies the programs where the user
# reaches them, laid out as installed, so pimask finds its keeper; sets
# pimask (and keeper) to the copies.
install_for_user() {
    chmod 755 "$work"
    install -D -m 755 "$1" "$work/bin/pimask"
    pimask=$work/bin/pimask
    if [ -n "${2:-}" ]; then
        install -D -m 755 "$2" "$work/libexec/pimask/pimask-clipboard-keeper"
        keeper=$work/libexec/pimask/pimask-clipboard-keeper
    fi
}

# The prefix that runs a program as that user; a program started in the
# background with it has the pid that $! names.
as_user_prefix=()
if [ "$(id -u)" -eq 0 ]; then
    as_user_prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
as_user() {
    "${as_user_prefix[@]}" "$@"
}
user=$(as_user id -un)
# Every X client runs as that user too, those of the shared scripts included,
# each call bounded as frame.sh bounds it.
xdotool() { as_user timeout 20 xdotool "$@"; }

# start_compositor NAME: the compositor on a private runtime directory,
# headless, its output 1920x1080; sets DISPLAY, WAYLAND_DISPLAY and (sway)
# SWAYSOCK from what it hands its start-up command, and compositor_pid.
start_compositor() {
    local name=$1 runtime="$work/$1"
    mkdir -p "$runtime/config/labwc"
    chown -R "$user" "$runtime"
    chmod 700 "$runtime"
    local report="sh -c 'echo \"\$DISPLAY \$WAYLAND_DISPLAY \$SWAYSOCK\" >$runtime/displays'"
    local -a command
    case $name in
        sway)
            {
                echo "xwayland enable"
                echo "output HEADLESS-1 resolution 1920x1080"
                echo "bindsym Mod1+F4 kill"
                echo "exec $report"
            } >"$runtime/config/sway"
            command=(sway -c "$runtime/config/sway")
            ;;
        labwc)
            cat >"$runtime/config/labwc/rc.xml" <<'EOF'
<?xml version="1.0"?>
<labwc_config>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
</labwc_config>
EOF
            command=(labwc -C "$runtime/config/labwc" -s "$report")
            ;;
    esac
    "${as_user_prefix[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=1 "${command[@]}" >"$work/$name.log" 2>&1 &
    compositor_pid=$!
    kill_at_exit "$compositor_pid"
    wait_until --while-running "$compositor_pid" 10 test -s "$runtime/displays" || fail "$name did not start: $(tail -n 20 "$work/$name.log")"
    read -r DISPLAY WAYLAND_DISPLAY SWAYSOCK <"$runtime/displays"
    [ -n "$DISPLAY" ] || fail "$name started no XWayland"
    export DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_RUNTIME_DIR="$runtime"
    # XWayland starts with its first client; one that cannot start (no
    # writable /dev/shm, say) would leave every X client waiting for ever.
    as_user timeout 15 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
        fail "$name's XWayland on $DISPLAY does not answer within 15 s: $(tail -n 20 "$work/$name.log")"
    # labwc's headless output starts at 1280x720; sway's is set above.
    if [ "$name" = labwc ]; then
        as_user wlr-randr --output HEADLESS-1 --custom-mode 1920x1080 ||
            fail "wlr-randr could not set labwc's output to 1920x1080"
    fi
    # The compositor's keyboard for the clients that type; kept plugged in,
    # so the windows keep their keyboard between the keys typed.
    "${as_user_prefix[@]}" wtype -s 600000 &
    kill_at_exit $!
}

# native_window_shown APP_ID, for wait_until: a native Wayland window of
# that application is on screen (sway's IPC; labwc's foreign toplevels).
native_window_shown() {
    if [ -n "${SWAYSOCK:-}" ]; then
        as_user swaymsg -s "$SWAYSOCK" -t get_tree | grep -q "\"app_id\": \"$1\""
    else
        as_user wlrctl toplevel find "app_id:$1" >/dev/null 2>&1
    fi
}

stop_compositor() {
    kill "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
}

