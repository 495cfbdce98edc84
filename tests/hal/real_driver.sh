#!/usr/bin/env bash
# pimask-cli against LinuxCNC's real hal_pi_gpio driver and halcmd, from the
# unpacked linuxcnc-uspace package, on any Linux machine: in private mount,
# IPC and PID namespaces, stand-ins for what the driver reads of a Pi (the
# board model, /proc/cpuinfo's Revision line, /dev/gpiomem) let it create its
# pins. Shows that fit's lines create exactly the pins used and that check's
# missing-pin errors are halcmd's own.
# Usage: real_driver.sh PIMASK_CLI LINUXCNC_ROOT FIXTURES   (as root)
set -euo pipefail
cli=$(realpath "$1")
root=$(realpath "$2")
fixtures=$(realpath "$3")

fail() {
    echo "FAIL: $*"
    exit 1
}

if [ "${PIMASK_IN_NAMESPACE:-}" != 1 ]; then
    [ -x "$root/usr/bin/halcmd" ] ||
        fail "LinuxCNC's halcmd is missing ($root/usr/bin/halcmd): run scripts/install-deps.sh"
    [ "$(id -u)" -eq 0 ] ||
        fail "needs root, to make a private mount namespace for the driver's stand-ins"
    if ! reason=$(unshare -m -i -p -f --mount-proc true 2>&1); then
        fail "this host cannot make private namespaces (unshare -m -i -p): $reason"
    fi
    work=$(mktemp -d)
    chmod 755 "$work"  # rtapi_app, run as RTAPI_UID, makes its socket in here
    trap 'rm -rf "$work"' EXIT
    # The namespaces end with this script, and with them every process
    # (rtapi_app included), mount and HAL shared memory segment it made.
    PIMASK_IN_NAMESPACE=1 PIMASK_WORK=$work unshare -m -i -p -f --mount-proc "$0" "$@"
    exit
fi

work=$PIMASK_WORK
mount --make-rprivate / || fail "cannot make the mounts private"
# LinuxCNC's programs and driver where they expect to be.
mount -t overlay overlay -o "lowerdir=$root/usr:/usr" /usr ||
    fail "this host cannot mount an overlay file system over /usr"
# A Pi 4's model and revision (one the driver knows), and a memory file in
# place of the GPIO registers.
mount -t tmpfs tmpfs /sys/firmware || fail "cannot mount a tmpfs over /sys/firmware"
mkdir -p /sys/firmware/devicetree/base
printf 'Raspberry Pi 4 Model B Rev 1.5\0' >/sys/firmware/devicetree/base/model
{ cat /proc/cpuinfo; printf 'Revision\t: c03115\n'; } >"$work/cpuinfo"
mount --bind "$work/cpuinfo" /proc/cpuinfo
head -c 4096 /dev/zero >"$work/gpiomem"
chmod 666 "$work/gpiomem"
mkdir "$work/dev"
mount --rbind /dev "$work/dev"
mount -t tmpfs tmpfs /dev
for node in null zero full random urandom tty; do
    touch "/dev/$node"
    mount --bind "$work/dev/$node" "/dev/$node"
done
touch /dev/gpiomem
mount --bind "$work/gpiomem" /dev/gpiomem
# rtapi_app run by root drops to this user and listens on this socket.
export RTAPI_UID=65534
mkdir "$work/fifo"
chown 65534 "$work/fifo"
export RTAPI_FIFO_PATH=$work/fifo/rtapi_fifo

driver_pins() {
    halcmd list pin | tr ' ' '\n' | grep '^hal_pi_gpio\.pin-' | sort || true
}

# 1. fit: rewrite the load line in place, then the real driver must create
#    exactly the line pins the file uses, and halcmd must run it all.
cp "$fixtures/fit-uses.hal" "$work/fit.hal"
"$cli" fit --in-place "$work/fit.hal" >/dev/null
halcmd -f "$work/fit.hal" 2>"$work/fit.err" || {
    cat "$work/fit.err"
    fail "halcmd refuses the fitted file"
}
used=$(grep -o 'hal_pi_gpio\.pin-[0-9][0-9]-[a-z]*' "$work/fit.hal" | sort -u)
created=$(driver_pins)
[ "$created" = "$used" ] || fail "fitted line creates '$created', the file uses '$used'"
"$cli" check "$work/fit.hal" >"$work/fit.check" ||
    fail "check finds errors in the file halcmd runs: $(cat "$work/fit.check")"
halcmd unload all
echo "fit: the fitted line creates exactly the $(echo "$used" | wc -l) pins used"

# 2. check: its errors are halcmd's, in halcmd's words and at its lines.
#    halcmd's follow-up lines ("link failed", "setp failed") are left out;
#    check's reasons and fixes after the words are cut off.
export PIN=12
compare_errors() {  # HAL file
    local hal=$1 ini=$fixtures/driver-errors.ini
    halcmd -k -i "$ini" -f "$hal" 2>"$work/halcmd.err" && fail "halcmd accepts $hal"
    halcmd_says=$(grep "^$hal:" "$work/halcmd.err" | grep -vE ': [a-z]+ failed$' | sort)
    "$cli" check --ini "$ini" "$hal" >"$work/check.out" && fail "check passes $hal"
    check_says=$(grep ': error: ' "$work/check.out" |
        sed -E 's/^([^:]+:[0-9]+): error: /\1: /; s/^([^:]+:[0-9]+: [^:]*): .*/\1/' | sort)
    [ -n "$halcmd_says" ] || fail "halcmd reports nothing: $(cat "$work/halcmd.err")"
    if [ "$check_says" != "$halcmd_says" ]; then
        echo "halcmd:"
        echo "$halcmd_says"
        echo "pimask-cli check:"
        echo "$check_says"
        fail "check's errors differ from halcmd's for $hal"
    fi
    halcmd unload all
    echo "check: the same $(echo "$halcmd_says" | wc -l) errors as halcmd for $(basename "$hal"):"
    echo "$halcmd_says"
}
compare_errors "$fixtures/driver-errors.hal"
compare_errors "$fixtures/driver-line-problems.hal"
