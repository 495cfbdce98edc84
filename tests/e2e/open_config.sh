#!/usr/bin/env bash
# Opening what the user has, with the real program on a private X server:
# `pimask FILE` for a HAL file and for an INI file, then "复制"; the
# clipboard shortcut (Ctrl+Shift+V) with a line on the clipboard, then
# "复制"; and a file dropped on the window by another X client, also one
# whose name is not UTF-8. Each time the clipboard must then hold a line
# that `pimask-cli decode` reads as the plan of the line that was read.
#
# Usage: open_config.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PATH_TO_DROP_CLIENT FIXTURES_DIR
set -euo pipefail

usage="usage: open_config.sh PATH_TO_PIMASK PATH_TO_PIMASK_CLI PATH_TO_DROP_CLIENT FIXTURES_DIR"
pimask=${1:?$usage}
cli=${2:?$usage}
drop_client=${3:?$usage}
fixtures=${4:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib/frame.sh"

require_tools Xvfb xdotool xclip xprop

# The line of mill.hal, which machine.ini names as its HAL file.
mill_line="loadrt hal_pi_gpio dir=32768 exclude=66027519"

# put_on_clipboard TEXT: xclip owns the clipboard with TEXT until another
# program copies, so no line of an earlier step can pass for a later one.
put_on_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard
}

# expect_plan_copied LINE WHAT: after "复制", the clipboard holds a line that
# decode reads as LINE's plan, within 10 s. A read that an owner going away
# leaves unanswered is given up after a second and made again.
expect_plan_copied() {
    "$cli" decode "$1" >"$work/expected" 2>/dev/null || fail "$2: decode refuses '$1'"
    # Off the button first: a --sync move to where the pointer already is
    # waits for a motion that never comes.
    xdotool mousemove 0 0
    click_pimask_controls "$window" 按钮109 || fail "$2: clicking 复制 failed"
    copied_same_plan() {
        timeout 1 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
            "$cli" decode "$(cat "$work/clipboard")" >"$work/decoded" 2>/dev/null &&
            cmp -s "$work/expected" "$work/decoded"
    }
    wait_until 10 copied_same_plan ||
        fail "$2: the clipboard holds '$(head -c 200 "$work/clipboard")', not the plan of '$1'"
    echo "ok: $2: copied '$(cat "$work/clipboard")'"
}

# A screen with room for the findings under the window.
start_xvfb "$work" 1920x1080x24 || fail "no X server"

# Started in the C locale, whose character set is ASCII (LC_ALL=C, and with
# no locale variable at all, as a session without one starts it): the
# findings window's title must still reach WM_NAME as itself, which clients
# that start in any locale read, and Qt must find nothing to warn of.
for file in mill.hal machine.ini; do
    put_on_clipboard "nothing copied yet"
    if [ "$file" = mill.hal ]; then
        LC_ALL=C start_pimask "$pimask" "$work" "$fixtures/$file"
    else
        LC_ALL= LC_CTYPE= LANG= start_pimask "$pimask" "$work" "$fixtures/$file"
    fi
    await_pimask_window
    expect_plan_copied "$mill_line" "pimask $file"
    findings=$(xdotool search --onlyvisible --name '^检查结果  Findings$') ||
        fail "pimask $file: no findings window"
    title=$(LC_ALL=C.UTF-8 xprop -id "$findings" WM_NAME)
    [ "${title#*= }" = '"检查结果  Findings"' ] ||
        fail "pimask $file in the C locale: the findings window's WM_NAME reads $title"
    if [ "$file" = machine.ini ] && grep -q 'UTF-8' "$work/pimask.log"; then
        fail "pimask $file with no locale set warns of it"
    fi
    close_pimask_with_esc 10
done

start_pimask "$pimask" "$work"
await_pimask_window
gpio_line="loadrt hal_gpio outputs=GPIO17,GPIO18 inputs=GPIO27"
put_on_clipboard "$gpio_line"
timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool key ctrl+shift+v
expect_plan_copied "$gpio_line" "Ctrl+Shift+V"

# A drop needs the window's place on the screen, in the title band.
eval "$(xdotool getwindowgeometry --shell "$window")"
put_on_clipboard "nothing copied yet"
timeout 20 "$drop_client" "$fixtures/machine.ini" $((X + 600)) $((Y + 24)) ||
    fail "the drop client could not drop the file on the window"
expect_plan_copied "$mill_line" "a dropped machine.ini"

# A name that is not UTF-8 reaches the window as %FF%FE in the address.
odd_name="$work/bad"$'\xff\xfe'".hal"
cp "$fixtures/mill.hal" "$odd_name"
put_on_clipboard "nothing copied yet"
timeout 20 "$drop_client" "$odd_name" $((X + 600)) $((Y + 24)) ||
    fail "the drop client could not drop the file named in bytes not UTF-8"
expect_plan_copied "$mill_line" "a dropped file named in bytes not UTF-8"
close_pimask_with_esc 10

echo "PASS: pimask FILE, Ctrl+Shift+V and a drop each filled the window"
