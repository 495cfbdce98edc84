# Where the window's buttons and boxes are, for the scripts that click them
# with xdotool. Sourced, not run: it defines PIMASK_CONTROLS and
# click_pimask_controls.

# Control name -> x, y, width and height in client pixels.
declare -A PIMASK_CONTROLS=(
    [按钮16]="688 136 32 32"        # "输出" under GPIO 17
    [按钮53]="560 248 72 32"        # dir "二进制"
    [二到十按钮]="911 248 72 32"    # dir "十进制"
    [十进制编辑框]="704 250 192 22" # the dir decimal box
    [按钮54]="558 517 72 32"        # exclude "二进制"
    [二到十按钮1]="909 512 72 32"   # exclude "十进制"
    [按钮98]="264 592 56 40"        # "结果"
    [按钮109]="848 592 56 40"       # "复制"
)

# click_pimask_controls WINDOW NAME...
# Clicks the middle of each named control, in order. Fails, naming the
# control, when one cannot be clicked.
click_pimask_controls() {
    local window=$1 name x y width height
    shift
    for name in "$@"; do
        read -r x y width height <<<"${PIMASK_CONTROLS[$name]}"
        xdotool mousemove --sync --window "$window" $((x + width / 2)) $((y + height / 2)) click 1 ||
            { echo "could not click $name" >&2; return 1; }
    done
}
