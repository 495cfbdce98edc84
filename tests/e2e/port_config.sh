#!/usr/bin/env bash
# "移植  Port…" in the real program on a private X server: LinuxCNC's
# StepConf sample Gecko_540B4 opened by each way in (`pimask FILE`, the
# chooser of "打开" through Ctrl+O, a drop), ported through the chooser of
# Ctrl+P or the button, must give the folder `pimask-cli port` writes, byte
# for byte and mode for mode: for hal_gpio a port, for hal_pi_gpio (which
# has no doublestep reset) nothing at all, as the command line refuses it.
# The sample Sherline3Axis, which both drivers port, is compared for both.
#
# Usage: port_config.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PATH_TO_DROP_CLIENT LINUXCNC_ROOT
set -euo pipefail

usage="usage: port_config.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PATH_TO_DROP_CLIENT LINUXCNC_ROOT"
pimask=${1:?$usage}
cli=${2:?$usage}
drop_client=${3:?$usage}
root=${4:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool diff find
samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
[ -d "$samples" ] || fail "LinuxCNC's sample configurations are missing ($samples: scripts/fetch-linuxcnc.sh)"

# The samples are copied: a port goes beside its folder.
cp -r "$samples/by_interface/parport/gecko/Gecko_540B4" "$samples/by_machine/sherline/Sherline3Axis" "$work/"
gecko=$work/Gecko_540B4/Gecko_540B4.ini
sherline=$work/Sherline3Axis/Sherline3Axis_inch.ini

# What pimask-cli port writes for each, or that it refuses: the reference.
cli_port() {  # CONFIG DRIVER OUT
    local status=0
    "$cli" port --driver "$2" --out "$3" "$1" >"$work/cli.out" 2>"$work/cli.err" || status=$?
    echo "$status"
}
[ "$(cli_port "$gecko" hal_gpio "$work/cli-gecko-hal_gpio")" -le 1 ] ||
    fail "pimask-cli port refuses Gecko_540B4 for hal_gpio: $(cat "$work/cli.err")"
[ "$(cli_port "$gecko" hal_pi_gpio "$work/cli-gecko-hal_pi_gpio")" -eq 2 ] &&
    [ ! -e "$work/cli-gecko-hal_pi_gpio" ] ||
    fail "pimask-cli port no longer refuses Gecko_540B4 for hal_pi_gpio: the test expects it to"
for driver in hal_pi_gpio hal_gpio; do
    [ "$(cli_port "$sherline" "$driver" "$work/cli-sherline-$driver")" -le 1 ] ||
        fail "pimask-cli port refuses Sherline3Axis for $driver: $(cat "$work/cli.err")"
done

# A screen with room for the findings under the window.
start_xvfb "$work" 1920x1080x24 || fail "no X server"

# Every entry's path, kind and mode, then the bytes.
same_folder() {  # EXPECTED ACTUAL
    diff <(cd "$1" && find . -printf '%p %y %m\n' | sort) \
        <(cd "$2" && find . -printf '%p %y %m\n' | sort) >&2 &&
        diff -r --no-dereference "$1" "$2" >&2
}

chooser_shown() {  # TITLE: sets chooser to its window
    chooser=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$chooser" ]
}
chooser_gone() {  # TITLE
    ! chooser_shown "$1"
}

# answer_chooser TITLE PATH: the chooser's name field, which holds the
# focus, takes PATH whole and Return accepts it.
answer_chooser() {
    wait_until 10 chooser_shown "$1" || fail "no chooser '$1'"
    timeout 5 xdotool windowfocus --sync "$chooser" || fail "could not focus the chooser '$1'"
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
    xdotool key Return
    wait_until 10 chooser_gone "$1" || fail "the chooser '$1' stays open after Return"
}

# open_by WAY CONFIG: pimask started with CONFIG read in by WAY.
open_by() {
    local way=$1 config=$2
    case $way in
    argument)
        start_pimask "$pimask" "$work" "$config"
        await_pimask_window
        ;;
    chooser)
        start_pimask "$pimask" "$work"
        await_pimask_window
        timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
        xdotool key ctrl+o
        answer_chooser '打开配置  Open a configuration' "$config"
        ;;
    drop)
        start_pimask "$pimask" "$work"
        await_pimask_window
        eval "$(xdotool getwindowgeometry --shell "$window")"
        timeout 20 "$drop_client" "$config" $((X + 600)) $((Y + 24)) ||
            fail "the drop client could not drop $config on the window"
        ;;
    esac
    findings_shown() { xdotool search --onlyvisible --name '^检查结果  Findings$' >/dev/null 2>&1; }
    wait_until 20 findings_shown || fail "$way: no findings window for $config"
}

# port_by WAY CONFIG DRIVER KEY_OR_BUTTON OUT: the window's port of CONFIG
# to DRIVER at OUT, through Ctrl+P or 按钮117.
port_by() {
    local way=$1 config=$2 driver=$3 how=$4 out=$5
    open_by "$way" "$config"
    xdotool mousemove 0 0
    click_pimask_controls "$window" "$([ "$driver" = hal_gpio ] && echo 单选框2 || echo 单选框1)" ||
        fail "$way: choosing $driver failed"
    if [ "$how" = key ]; then
        timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
        xdotool key ctrl+p
    else
        click_pimask_controls "$window" 按钮117 || fail "$way: clicking 移植 failed"
    fi
    answer_chooser '移植到新文件夹  Port into a new folder' "$out"
}

portable() {  # OUT
    [ -d "$1" ] && [ -z "$(ls -A "$(dirname "$1")" | grep '^\.')" ]
}

for way in argument chooser drop; do
    how=$([ "$way" = chooser ] && echo button || echo key)
    out=$work/by-$way-gecko-hal_gpio
    port_by "$way" "$gecko" hal_gpio "$how" "$out"
    wait_until 20 portable "$out" || fail "$way: no port at $out: $(ls -A "$work")"
    same_folder "$work/cli-gecko-hal_gpio" "$out" ||
        fail "$way: the window's hal_gpio port of Gecko_540B4 differs from pimask-cli port's"
    echo "ok: $way, $how: Gecko_540B4 to hal_gpio, the folder pimask-cli port writes"
    close_pimask_with_esc 10

    out=$work/by-$way-gecko-hal_pi_gpio
    port_by "$way" "$gecko" hal_pi_gpio "$how" "$out"
    # The refusal is made at once; the window goes on, with nothing written.
    sleep 1
    kill -0 "$PIMASK_PID" 2>/dev/null || fail "$way: pimask ended on a refused port"
    [ ! -e "$out" ] && [ -z "$(ls -A "$work" | grep '^\.')" ] ||
        fail "$way: a refused hal_pi_gpio port of Gecko_540B4 wrote $(ls -A "$work")"
    echo "ok: $way, $how: Gecko_540B4 to hal_pi_gpio refused, as pimask-cli refuses it; nothing written"
    close_pimask_with_esc 10
done

for driver in hal_pi_gpio hal_gpio; do
    out=$work/by-argument-sherline-$driver
    port_by argument "$sherline" "$driver" key "$out"
    wait_until 20 portable "$out" || fail "no port at $out: $(ls -A "$work")"
    same_folder "$work/cli-sherline-$driver" "$out" ||
        fail "the window's $driver port of Sherline3Axis differs from pimask-cli port's"
    echo "ok: Sherline3Axis to $driver, the folder pimask-cli port writes"
    close_pimask_with_esc 10
done

echo "PASS: each way in, through the port chooser, writes pimask-cli port's folder"
