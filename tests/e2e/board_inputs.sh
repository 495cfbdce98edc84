#!/usr/bin/env bash
# The board's files that the programs read by themselves, each made a pipe
# that nobody writes, in private mount, PID and network namespaces: the
# model of the device tree (under /sys/firmware, which /proc/device-tree
# leads to) and
# /dev/gpiochip0. pimask-cli encode --driver hal_gpio still writes its line,
# and the window still opens a HAL file of hal_gpio: neither waits for a
# writer.
# Usage: board_inputs.sh PIMASK PIMASK_CLI FIXTURES   (as root)
set -euo pipefail

usage="usage: board_inputs.sh PIMASK PIMASK_CLI FIXTURES"
pimask=$(realpath "${1:?$usage}")
cli=$(realpath "${2:?$usage}")
fixtures=$(realpath "${3:?$usage}")

if [ "${PIMASK_IN_NAMESPACE:-}" != 1 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "FAIL: needs root, for a private mount namespace"; exit 1; }
    if ! reason=$(unshare -m -p -n -f --mount-proc true 2>&1); then
        echo "FAIL: this host cannot make private namespaces (unshare -m -p -n): $reason"
        exit 1
    fi
    PIMASK_IN_NAMESPACE=1 exec unshare -m -p -n -f --mount-proc bash "$0" "$@"
fi
# The X server started below must not meet the machine's others: its lock
# file would hold a process number of this PID namespace, which servers
# outside read as a stale lock (and it theirs), so two would take one
# display. A /tmp and a network namespace (for X's abstract sockets) of its
# own keep it apart.
mount --make-rprivate / || { echo "FAIL: cannot make the mounts private"; exit 1; }
# That tmpfs hides all that lies under /tmp, where a clone of the project
# may well be: each path the test needs is bound back in, through a
# descriptor opened on it before the mount.
here=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
project=$(realpath "$here/../..")
needed=()
for path in "$project" "$pimask" "$cli" "$fixtures"; do
    if [[ $path == /tmp/* ]]; then
        exec {descriptor}<"$path"
        needed+=("$path=$descriptor")
    fi
done
mount -t tmpfs tmpfs /tmp || { echo "FAIL: cannot mount a tmpfs over /tmp"; exit 1; }
for entry in "${needed[@]}"; do
    path=${entry%=*} descriptor=${entry##*=}
    beneath=/proc/$$/fd/$descriptor
    # A path inside a folder bound back before is back already.
    if [ ! -e "$path" ]; then
        if [ -d "$beneath" ]; then
            mkdir -p "$path"
        else
            mkdir -p "$(dirname "$path")" && touch "$path"
        fi
        # Not canonicalized: the link's name would lead into the new /tmp.
        mount --no-canonicalize --bind "$beneath" "$path" ||
            { echo "FAIL: cannot bind $path back in under the new /tmp"; exit 1; }
    fi
    exec {descriptor}<&-
done

source "$here/lib/frame.sh"
require_tools Xvfb xdotool
mount -t tmpfs tmpfs /sys/firmware || fail "cannot mount a tmpfs over /sys/firmware"
mkdir -p /sys/firmware/devicetree/base
mkfifo /sys/firmware/devicetree/base/model
# A /dev of its own, with only the nodes the programs use: nothing of the
# machine's /dev is mounted anywhere the clean-up could reach.
mount -t tmpfs -o mode=755 tmpfs /dev || fail "cannot mount a tmpfs over /dev"
for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
    read -r name major minor <<<"$node"
    mknod -m 666 "/dev/$name" c "$major" "$minor" || fail "cannot make /dev/$name"
done
ln -s /proc/self/fd /dev/fd
mkdir /dev/shm
mount -t tmpfs tmpfs /dev/shm
mkfifo /dev/gpiochip0

status=0
timeout 30 "$cli" encode --driver hal_gpio --out 17,18 --in 22,23 >"$work/encoded" 2>"$work/err" ||
    status=$?
[ "$status" -eq 0 ] || fail "encode beside a pipe at /dev/gpiochip0 ended with $status (124: it waited 30 s): $(cat "$work/err")"
head -n 1 "$work/encoded" | grep -qx 'loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18' ||
    fail "encode wrote '$(head -n 1 "$work/encoded")'"
echo "ok: encode --driver hal_gpio beside a pipe at /dev/gpiochip0"

start_xvfb "$work" || fail "no X server"
start_pimask "$pimask" "$work" "$fixtures/gpio.hal"
await_pimask_window
close_pimask_with_esc 10
echo "PASS: with pipes at the board's model and at /dev/gpiochip0, encode wrote its line and the window opened a hal_gpio file"
