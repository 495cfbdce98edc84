# Where the window's buttons and boxes are, for the tests that click them
# with xdotool, and the clicks of its typical use. Sourced, not run: it
# defines PIMASK_CONTROLS, PIMASK_TYPICAL_CLICKS, PIMASK_TYPICAL_LINE,
# PIMASK_COPY_CLICKS, PIMASK_START_LINE, PIMASK_SCALE, pimask_scaled,
# click_pimask_controls, and the wiring and print dialogs' helpers.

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
    [按钮1]="88 136 32 32"          # "输出" under GPIO 2
    [按钮13]="568 136 32 32"        # "输出" under GPIO 14
    [按钮17]="728 136 32 32"        # "输出" under GPIO 18
    [按钮91]="600 464 32 32"        # "使用" under GPIO 15
    [按钮104]="880 464 32 32"       # "使用" under GPIO 22
    [按钮103]="920 464 32 32"       # "使用" under GPIO 23
    [按钮99]="1080 464 32 32"       # "使用" under GPIO 27
    [按钮110]="1048 248 32 32"      # dir all 1
    [按钮111]="1088 248 32 32"      # dir all 0
    [按钮112]="1048 512 32 32"      # exclude all 1
    [按钮113]="1088 512 32 32"      # exclude all 0
    # The driver options by their round mark and the start of the caption,
    # where a click chooses them.
    [单选框1]="912 584 60 16"       # hal_pi_gpio
    [单选框2]="912 600 60 16"       # hal_gpio
    [按钮116]="184 12 104 28"       # "接线图  Wiring"
    [按钮117]="72 12 104 28"        # "移植  Port…"
)

# The typical use: hal_pi_gpio (a Pi 5 starts on hal_gpio), GPIO 17's "输出",
# binary and decimal of both sections, "结果", "复制"; and the line it puts
# on the clipboard.
PIMASK_TYPICAL_CLICKS=(单选框1 按钮16 按钮53 二到十按钮 按钮54 二到十按钮1 按钮98 按钮109)
PIMASK_TYPICAL_LINE="loadrt hal_pi_gpio dir=32768 exclude=67076095"

# hal_pi_gpio, "结果" and "复制"; on a window just opened they copy
# PIMASK_START_LINE.
PIMASK_COPY_CLICKS=(单选框1 按钮98 按钮109)
PIMASK_START_LINE="loadrt hal_pi_gpio dir=0 exclude=0"

# The factor the window is drawn at: 1, unless the screen is smaller than
# the window's frame.
PIMASK_SCALE=1

# pimask_scaled LENGTH: the length at PIMASK_SCALE, rounded to the nearest pixel.
pimask_scaled() {
    awk -v n="$1" -v f="$PIMASK_SCALE" 'BEGIN { printf "%d", int(n * f + 0.5) }'
}

# click_pimask_controls WINDOW NAME...
# Clicks the middle of each named control, in order, at PIMASK_SCALE (each
# edge scaled, as the window scales them). Fails, naming the control, when
# one cannot be clicked.
click_pimask_controls() {
    local window=$1 name x y width height left right top bottom
    shift
    for name in "$@"; do
        read -r x y width height <<<"${PIMASK_CONTROLS[$name]}"
        left=$(pimask_scaled "$x") right=$(pimask_scaled $((x + width)))
        top=$(pimask_scaled "$y") bottom=$(pimask_scaled $((y + height)))
        xdotool mousemove --sync --window "$window" $(((left + right) / 2)) $(((top + bottom) / 2)) \
            click 1 || { echo "could not click $name" >&2; return 1; }
    done
}

# The wiring dialog that "接线图  Wiring" opens, and the print dialog its
# "打印  Print…" opens from the printing module beside the program.
# wiring_dialog_shown sets dialog to the id of the visible wiring dialog.
wiring_dialog_shown() {
    dialog=$(xdotool search --onlyvisible --name '^接线图  Wiring sheet$' 2>/dev/null | head -n 1)
    [ -n "$dialog" ]
}
wiring_dialog_gone() {
    ! xdotool search --onlyvisible --name '^接线图  Wiring sheet$' >/dev/null 2>&1
}
print_dialog_shown() {
    xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1
}
print_dialog_gone() {
    ! print_dialog_shown
}

# print_from_wiring_dialog DIALOG
# Opens the print dialog from the wiring dialog DIALOG and closes it with
# Esc, leaving the wiring dialog open. Fails, saying which step failed.
print_from_wiring_dialog() {
    timeout 5 xdotool windowfocus --sync "$1" || { echo "could not focus the wiring dialog" >&2; return 1; }
    # The focus starts on the sheet's view; the buttons follow it, Save first.
    xdotool key Tab Tab space
    wait_until 10 print_dialog_shown || { echo "打印 opens no print dialog" >&2; return 1; }
    xdotool key Escape
    wait_until 10 print_dialog_gone || { echo "Esc leaves the print dialog open" >&2; return 1; }
}
