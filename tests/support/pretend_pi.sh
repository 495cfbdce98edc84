# Sourced by the tests that run LinuxCNC's real hal_pi_gpio driver on any
# Linux machine: it starts the calling script again in private mount, IPC
# and PID namespaces, puts the unpacked linuxcnc-uspace package over /usr
# and gives the driver stand-ins for what it reads of a Pi (the board model,
# /proc/cpuinfo's Revision line, /dev/gpiomem, a file of zeros). The caller
# sets `root` (the unpacked package). `fail` ends the test with a reason;
# afterwards `work` is a scratch folder that goes with the namespaces, and
# `unload_all` unloads HAL and waits for rtapi_app to end.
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
# Every library the programs and modules the test runs link must be there:
# scripts/fetch-linuxcnc.sh installs them from the package's Depends.
missing=$(ldd /usr/bin/halcmd /usr/bin/rtapi_app /usr/lib/linuxcnc/modules/hal_pi_gpio.so \
    /usr/lib/tcltk/linuxcnc/linuxcnc.so /usr/lib/tcltk/linuxcnc/hal.so 2>&1 |
    grep 'not found' | sort -u || true)
[ -z "$missing" ] ||
    fail "LinuxCNC's programs lack libraries (run scripts/install-deps.sh): $missing"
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
# LinuxCNC's start script reads its realtime settings from here.
mkdir -p /etc/linuxcnc
mount --bind "$root/etc/linuxcnc" /etc/linuxcnc
# rtapi_app run by root drops to this user and listens on this socket.
export RTAPI_UID=65534
mkdir "$work/fifo"
chown 65534 "$work/fifo"
export RTAPI_FIFO_PATH=$work/fifo/rtapi_fifo

# Unloads everything, then waits for rtapi_app to end: the next halcmd
# would otherwise meet the old one on its way out, and its own rtapi_app
# would exit "without becoming ready".
unload_all() {
    halcmd unload all
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        pgrep -x rtapi_app >/dev/null || return 0
        sleep 0.1
    done
    fail "rtapi_app still runs 10 s after 'halcmd unload all'"
}

