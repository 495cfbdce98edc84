#!/usr/bin/env bash
# Shows pimask on private X servers and writes pictures of its window
# (client area; no window manager, so no frame) to docs/:
#   window.png         a desktop screen, where the window has its own size
#   window-800x480.png the official 7-inch panel, where it shrinks to fit
#   window-hidpi.png   QT_SCALE_FACTOR=2 on a 2560 x 1440 screen
#   window-hal-gpio.png a desktop screen again, after a plan has been clicked
#                      in, hal_gpio chosen and "结果" pressed
#   window-configuration.png  `pimask mill.hal` (tests/ui/fixtures) on a
#                      1920 x 1080 screen: the window and its findings below it
#   window-port.png    LinuxCNC's StepConf sample Gecko_540B3 ported to
#                      hal_gpio through "移植  Port…": the window and its
#                      findings with the port's wiring table
#   wiring-800x480.png "接线图  Wiring" of tests/ui/fixtures/sheet-mill on the
#                      800 x 480 panel
#   sheet-mill.svg, sheet-mill.png  that mill's wiring sheet, drawn by
#                      pimask-cli and rendered as the window renders it
#   sheet-stepconf-port.svg, .png  the sheet of LinuxCNC's StepConf sample
#                      Gecko_540B3 after `pimask-cli port --driver hal_gpio`
# Builds the release preset unless the path of a built program is given.
#
# Usage: scripts/screenshot.sh [PATH_TO_PIMASK]
set -euo pipefail
pimask=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
source scripts/lib/jobs.sh
source scripts/lib/xvfb.sh
jobs=$(pimask_jobs)

scripts/install-deps.sh
if [ -z "$pimask" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target pimask
    pimask=$PWD/build/release/app/pimask
fi

work=$(mktemp -d)
trap 'stop_pimask_and_xvfb "$work" 2>/dev/null' EXIT
trap 'exit 130' INT TERM

# painted_window: the id of the window of the pimask started last, once its
# first paint is done; ends the script with pimask's output when none shows.
painted_window() {
    local window
    if ! window=$(wait_for_pimask_window "$PIMASK_PID" 30); then
        echo "pimask showed no window:" >&2
        cat "$work/pimask.log" >&2
        exit 1
    fi
    sleep 1 # let the first paint finish
    echo "$window"
}

# shoot SCREEN OUTPUT [QT_SCALE_FACTOR [X,Y...]]: the window, after clicks
# at the client points X,Y.
shoot() {
    local screen=$1 output=$2
    start_xvfb "$work" "${screen}x24"
    QT_SCALE_FACTOR=${3:-1} start_pimask "$pimask" "$work"
    local window point
    window=$(painted_window)
    for point in "${@:4}"; do
        xdotool mousemove --sync --window "$window" "${point%,*}" "${point#*,}" click 1
        sleep 0.1
    done
    import -window "$window" "png:$output"
    echo "wrote $output, $(identify -format '%w x %h' "$output") pixels"
    kill "$PIMASK_PID"
    wait "$PIMASK_PID" 2>/dev/null || true
    PIMASK_PID=
    stop_xvfb
}

mkdir -p docs
shoot 1280x800 docs/window.png
shoot 800x480 docs/window-800x480.png
shoot 2560x1440 docs/window-hidpi.png 2
# "输出" under GPIO 17 and 18, "使用" under GPIO 22 and 23, hal_gpio, "结果".
shoot 1280x800 docs/window-hal-gpio.png 1 704,152 744,152 896,480 936,480 940,608 292,612

# The window and its findings window, for a configuration with findings:
# the screen cropped to the two windows.
shoot_configuration() {
    local output=$1 window findings
    start_xvfb "$work" 1920x1080x24
    # Started from the fixtures' folder, so that the findings name mill.hal alone.
    pushd tests/ui/fixtures >/dev/null
    start_pimask "$pimask" "$work" mill.hal
    popd >/dev/null
    window=$(painted_window)
    crop_with_findings "$window" "$output"
    kill "$PIMASK_PID"
    wait "$PIMASK_PID" 2>/dev/null || true
    PIMASK_PID=
    stop_xvfb
}

# crop_with_findings WINDOW OUTPUT: the screen cropped to the main window
# and the findings window below it.
crop_with_findings() {
    local window=$1 output=$2 findings X Y WIDTH HEIGHT left top right bottom
    findings=$(xdotool search --onlyvisible --name '^检查结果  Findings$' | head -n 1)
    [ -n "$findings" ] || { echo "no findings window" >&2; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    eval "$(xdotool getwindowgeometry --shell "$findings")"
    ((X < left)) && left=$X
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" "png:$output"
    echo "wrote $output, $(identify -format '%w x %h' "$output") pixels"
}
shoot_configuration docs/window-configuration.png

# LinuxCNC's StepConf sample Gecko_540B3 opened, hal_gpio chosen and
# "移植  Port…" answered with the folder it proposes: the window, and the
# port's wiring table and outcome in the findings window below it.
shoot_port() {
    local output=$1 window chooser folder
    scripts/fetch-linuxcnc.sh >/dev/null
    folder=$(mktemp -d)
    cp -r build/linuxcnc-uspace/root/usr/share/doc/linuxcnc/examples/sample-configs/by_interface/parport/gecko/Gecko_540B3 "$folder/"
    # A tall screen: the findings window below the main one has room for
    # the table's rows.
    start_xvfb "$work" 1920x1440x24
    pushd "$folder/Gecko_540B3" >/dev/null
    start_pimask "$pimask" "$work" Gecko_540B3.ini
    popd >/dev/null
    window=$(painted_window)
    xdotool mousemove --sync --window "$window" 940 608 click 1   # hal_gpio
    xdotool mousemove --sync --window "$window" 124 26 click 1    # 移植  Port…
    sleep 1
    chooser=$(xdotool search --onlyvisible --name '^移植到新文件夹  Port into a new folder$' | head -n 1)
    [ -n "$chooser" ] || { echo "no port chooser" >&2; exit 1; }
    xdotool windowfocus --sync "$chooser" key Return
    sleep 1
    [ -d "$folder/Gecko_540B3-pi" ] || { echo "no port written" >&2; exit 1; }
    xdotool mousemove 0 0
    crop_with_findings "$window" "$output"
    kill "$PIMASK_PID"
    wait "$PIMASK_PID" 2>/dev/null || true
    PIMASK_PID=
    stop_xvfb
    rm -rf "$folder"
}
shoot_port docs/window-port.png

# The wiring sheet of the mill in the docs, over the window that opened it,
# on the 7-inch panel: "接线图  Wiring" clicked at the window's scale.
shoot_wiring() {
    local screen=$1 output=$2 window dialog X Y WIDTH HEIGHT
    start_xvfb "$work" "${screen}x24"
    pushd tests/ui/fixtures/sheet-mill >/dev/null
    start_pimask "$pimask" "$work" mill.ini
    popd >/dev/null
    window=$(painted_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --sync --window "$window" "$((236 * WIDTH / 1128))" "$((26 * WIDTH / 1128))" click 1
    sleep 1
    dialog=$(xdotool search --onlyvisible --name '^接线图  Wiring sheet$' | head -n 1)
    [ -n "$dialog" ] || { echo "no wiring dialog" >&2; exit 1; }
    import -window "$dialog" "png:$output"
    echo "wrote $output, $(identify -format '%w x %h' "$output") pixels"
    kill "$PIMASK_PID"
    wait "$PIMASK_PID" 2>/dev/null || true
    PIMASK_PID=
    stop_xvfb
}
shoot_wiring 800x480 docs/wiring-800x480.png

# The mill's sheet itself, as pimask-cli draws it and the window renders it
# (the wiring dialog test compares the two with these files).
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target pimask-cli sheet_picture
build/dev/cli/pimask-cli sheet --date 2027-01-02 -o docs/sheet-mill.svg \
    tests/ui/fixtures/sheet-mill/mill.ini
QT_QPA_PLATFORM=offscreen build/dev/tests/ui/sheet_picture docs/sheet-mill.svg docs/sheet-mill.png
echo "wrote docs/sheet-mill.svg and docs/sheet-mill.png"

# A StepConf mill of LinuxCNC's samples after its port to hal_gpio, and its
# sheet.
scripts/fetch-linuxcnc.sh
ported=$(mktemp -d)
cp -r build/linuxcnc-uspace/root/usr/share/doc/linuxcnc/examples/sample-configs/by_interface/parport/gecko/Gecko_540B3 "$ported/"
build/dev/cli/pimask-cli port --driver hal_gpio --names pi5 --out "$ported/Gecko_540B3-pi" \
    "$ported/Gecko_540B3/Gecko_540B3.ini" >/dev/null
build/dev/cli/pimask-cli sheet --names pi5 --date 2027-01-02 -o docs/sheet-stepconf-port.svg \
    "$ported/Gecko_540B3-pi/Gecko_540B3.ini"
rm -rf "$ported"
QT_QPA_PLATFORM=offscreen build/dev/tests/ui/sheet_picture docs/sheet-stepconf-port.svg \
    docs/sheet-stepconf-port.png
echo "wrote docs/sheet-stepconf-port.svg and docs/sheet-stepconf-port.png"
